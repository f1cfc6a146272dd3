#pragma once

#include <QString>

namespace velmora {

// Every setting of the equalizer console, as one value. The initial values
// are what a controller holds right after construction; the values a first
// start loads when nothing is stored are different and live with the store.
struct EqualizerSettings {
    bool eqActive = true;
    double preampGain = 1.25;
    double bassGain = 4;
    double midGain = 1;
    double driverGain = 2.5;
    double trebleGain = 3.5;
    bool autoConsole = true;
    bool autoGainEnhancer = true;
    bool autoBass = true;
    bool autoClarity = true;
    bool chucheroFilter = false;
    bool bassBlastMode = false;
    bool vocalPunchMode = false;
    bool tweeterAirMode = false;
    int zoomDiModel = 1;
    double zoomSubDepth = 7;
    double zoomDrive = 5;
    bool zoomBassContour = true;
    bool zoomBassSustain = true;
    bool tamboraPunch = false;
    double tamboraPaloGain = 35;
    double tamboraGolpeGain = 30;
    bool tamboraAntiMud = true;
    bool tamboraSnap = true;
    QString eqPresetName = QStringLiteral("Auto-Ajuste Inteligente");
};

} // namespace velmora
