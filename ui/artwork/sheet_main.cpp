// j4_artwork_sheet OUT.png - writes the contact sheet of every picture to OUT.png.
#include <cstdio>

#include <QGuiApplication>
#include <QImageWriter>

#include "ui/artwork/artwork.h"
#include "ui/artwork/contact_sheet.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: j4_artwork_sheet OUT.png\n");
        return 2;
    }
    // The sheet's labels need fonts, hence a GUI application; it never shows a window,
    // so it needs no display either.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const j4::ui::artwork::Artwork artwork;
    const QImage sheet = j4::ui::artwork::renderContactSheet(artwork);
    QImageWriter writer(QString::fromLocal8Bit(argv[1]), "png");
    if (!writer.write(sheet)) {
        std::fprintf(stderr, "j4_artwork_sheet: cannot write %s: %s\n", argv[1],
                     writer.errorString().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
