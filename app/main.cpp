// Program entry: the station's folder is settled first (an installed program
// keeps its state in the user's data folder), then the language word of
// "insFile.bin" is read, because the translator must be in place before the
// vocabulary lists and the window's texts are made.

#include <QApplication>
#include <QTranslator>

#include <system_error>

#include "app/simpralvex.h"
#include "app/startup.h"
#include "app/stationdirs.h"
#include "model/bigbuffer.h"

int main(int argc, char* argv[]) {
    pralvex::keepFreedMemoryMapped();
    QApplication app(argc, argv);

    const pralvex::StationDirs dirs = pralvex::stationDirsOfThisProgram();
    std::error_code ec;
    if (!pralvex::enterStation(dirs, ec)) {
        pralvex::showStationError(dirs, ec);
        return 1;
    }

    QTranslator translator;   // the program's texts
    QTranslator qtTranslator; // Qt's own standard button texts
    pralvex::startLanguage(app, translator, qtTranslator);

    // The window sets theMainWindow itself while it is being built.
    auto* window = new pralvex::SimPralvex;
    window->show();
    QObject::connect(window, &pralvex::SimPralvex::endApp, &app, &QApplication::quit);

    const int result = app.exec();
    delete window;
    return result;
}
