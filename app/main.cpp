// Program entry: the language word of "insFile.bin" is read before anything
// else, because the translator must be in place before the vocabulary lists
// and the window's texts are made.

#include <QApplication>
#include <QTranslator>

#include "app/simpralvex.h"
#include "app/startup.h"
#include "model/bigbuffer.h"

int main(int argc, char* argv[]) {
    pralvex::keepFreedMemoryMapped();
    QApplication app(argc, argv);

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
