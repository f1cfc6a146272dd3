.pragma library

// The console's signal colours beyond the theme.
var green = "#10B981";
var lightGreen = "#A3E635";
var amber = "#F59E0B";
var red = "#FF3D71";
var orange = "#F97316";
