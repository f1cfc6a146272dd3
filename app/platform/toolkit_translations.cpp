#include "platform/toolkit_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace velmora::platform {

void installToolkitTranslations(QCoreApplication& application) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Qt's own catalogue (qt_es) leaves Qt Quick's texts out, so each module's is read.
    for (const char* module : {"qtbase", "qtdeclarative"}) {
        auto* translator = new QTranslator(&application);
        if (translator->load(QLatin1String(module) + QLatin1String("_es"), folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}

} // namespace velmora::platform
