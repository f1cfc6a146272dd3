pragma Singleton
import QtQuick

// How the players write a time: whole minutes, at least two digits and not
// limited to 59, then the remaining whole seconds as two digits ("75:03");
// anything below one second, or not a number yet, reads "00:00".
QtObject {
    function formatDuration(seconds) {
        const whole = Math.floor(seconds);
        if (!(whole >= 1))
            return "00:00";
        const minutes = Math.floor(whole / 60);
        const rest = whole % 60;
        return String(minutes).padStart(2, "0") + ":" + String(rest).padStart(2, "0");
    }
}
