#pragma once

#include <QByteArray>
#include <QImage>

// Decodes a JPEG picture held in memory with libjpeg. Grey and colour pictures (one or three
// components) are decoded into an RGB image; anything that libjpeg cannot read, reports as
// corrupt, or that is larger than a picture this program shows, gives a null image. Decoding
// never ends the program and writes nothing to the console.
class JpegDecoder {
public:
    struct Result {
        // The picture, or a null image when it could not be decoded.
        QImage image;
        // Colour components of the file: 1 grey, 3 colour; 0 when the header could not be read.
        int components = 0;
    };

    // The largest picture decoded, in pixels: guards against a broken header that asks for a
    // huge image.
    static constexpr qint64 MaxPixels = qint64(1) << 26;

    [[nodiscard]] static Result decode(const QByteArray& bytes);
};
