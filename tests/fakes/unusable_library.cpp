// A shared library with none of the functions its name promises: put on the
// search path under a real library's name, it can be opened but not used.
