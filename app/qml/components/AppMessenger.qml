pragma Singleton
import QtQuick

// What any view of the screen asks of the screen without being handed it: a
// snack bar, or the queue sheet. The home shell answers; with no shell on
// screen nothing happens.
QtObject {
    signal snackBarRequested(string text, string actionLabel, var onAction, var style)
    signal snackBarsCleared
    signal queueSheetRequested

    function showSnackBar(text, style) {
        snackBarRequested(text, "", null, style || {});
    }

    // A snack bar with an action stays until its action is used, it is swiped
    // away, or another one replaces it.
    function showSnackBarWithAction(text, actionLabel, onAction, style) {
        snackBarRequested(text, actionLabel, onAction, style || {});
    }

    function hideSnackBars() {
        snackBarsCleared();
    }
}
