.pragma library

// The value texts of the console's controls. Amounts that the console shows
// as percentages are cut, not rounded: 1.15 × 100 reads 114%.

function signFor(value) {
    return value >= 0 ? "+" : "";
}

// A band fader in the vertical form: "+4dB", "-3dB".
function verticalBandText(value) {
    return signFor(value) + value.toFixed(0) + "dB";
}

// A band fader in the horizontal form: "+4.0 dB", "-2.5 dB".
function horizontalBandText(value) {
    return signFor(value) + value.toFixed(1) + " dB";
}

// The preamp factor as a percentage: 1.25 reads "125%".
function preampPercent(preamp) {
    return Math.trunc(preamp * 100) + "%";
}

// The preamp in the horizontal form: 1.25 reads "3.0 dB (125%)".
function preampHorizontalText(preamp) {
    return ((preamp - 1) * 12).toFixed(1) + " dB (" + preampPercent(preamp) + ")";
}

// The pedal's amounts run 0 to 10 and read as tenths: 7 reads "70%".
function pedalAmountText(amount) {
    return Math.trunc(amount * 10) + "%";
}

// The drum section's gains: "+6.5 dB".
function drumGainText(gain) {
    return "+" + gain.toFixed(1) + " dB";
}

function effectiveVolumeText(level) {
    return "Vol. Efectivo: " + Math.trunc(level * 100) + "%";
}
