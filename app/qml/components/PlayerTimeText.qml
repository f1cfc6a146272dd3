pragma Singleton
import QtQuick

// How the players write a time: whole minutes, at least two digits and not
// limited to 59, then the remaining whole seconds as two digits ("75:03").
QtObject {
    function formatDuration(milliseconds) {
        const total = Math.max(0, Math.floor(milliseconds / 1000));
        const minutes = Math.floor(total / 60);
        const seconds = total % 60;
        return String(minutes).padStart(2, "0") + ":" + String(seconds).padStart(2, "0");
    }
}
