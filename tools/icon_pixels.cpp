// Build step: writes the program's window icons as C++ arrays of ARGB32 pixels, so start-up
// shows them without decoding a PNG (and without scanning the image-format plugins).
// usage: numbrava_icon_pixels OUTPUT.cpp ICON.png...
#include <QSaveFile>
#include <QImageReader>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp ICON.png...\n", argv[0]);
        return 2;
    }
    QString text;
    QTextStream out(&text);
    out << "// Generated from the PNG icons at build time; do not edit.\n"
           "#include \"app/icon_pixels.h\"\n\nnamespace nb {\n\nnamespace {\n\n";
    QStringList entries;
    for (int i = 2; i < argc; ++i) {
        QImageReader reader(QString::fromLocal8Bit(argv[i]), "png");
        reader.setAutoDetectImageFormat(false);
        // Straight alpha, as the window system takes an icon.
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull() || image.width() != image.height()) {
            std::fprintf(stderr, "%s: not a square PNG image: %s\n", argv[i], qPrintable(reader.errorString()));
            return 1;
        }
        const QString name = QStringLiteral("icon%1").arg(i - 2);
        out << "const quint32 " << name << "[] = {";
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
            out << "\n";
            for (int x = 0; x < image.width(); ++x)
                out << "0x" << QString::number(line[x], 16) << "u,";
        }
        out << "\n};\n\n";
        entries.append(QStringLiteral("    {%1, %2},\n").arg(image.width()).arg(name));
    }
    out << "const IconPixels icons[] = {\n" << entries.join(QString()) << "};\n\n} // namespace\n\n"
        << "std::span<const IconPixels> programIconPixels()\n{\n    return icons;\n}\n\n} // namespace nb\n";
    out.flush();
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toLatin1()) != text.size()
        || !file.commit()) {
        std::fprintf(stderr, "%s: cannot write\n", argv[1]);
        return 1;
    }
    return 0;
}
