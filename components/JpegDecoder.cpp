#include "components/JpegDecoder.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>

// jpeglib.h expects size_t and FILE to be declared before it.
#include <jpeglib.h>

// libjpeg reports a fatal error through the error manager's error_exit, whose default ends the
// program. Here it jumps back to the decoding step that called libjpeg instead, which then gives
// up. The steps that can jump back hold only plain C data, so that no C++ object is skipped.

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf failed;
};

[[noreturn]] void jumpBack(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->failed, 1);
}

// Messages are not printed; libjpeg's default emit_message still counts the warnings about
// corrupt data in num_warnings.
void printNothing(j_common_ptr) {}

// Sets up the decoder on `bytes` and reads the header. False when the data is no readable JPEG.
bool readHeader(jpeg_decompress_struct* info, ErrorManager* errors, const unsigned char* data, unsigned long size)
{
    if (setjmp(errors->failed) != 0)
        return false;
    jpeg_create_decompress(info);
    jpeg_mem_src(info, data, size);
    jpeg_read_header(info, TRUE);
    return true;
}

// Decodes the whole picture as 8-bit RGB into rows of `bytesPerLine` bytes at `bits`, which hold
// `width` x `height` pixels. False when libjpeg fails or gives another size than announced.
bool decompressRgb(jpeg_decompress_struct* info, ErrorManager* errors, unsigned char* bits, std::ptrdiff_t bytesPerLine,
                   JDIMENSION width, JDIMENSION height)
{
    if (setjmp(errors->failed) != 0)
        return false;
    info->out_color_space = JCS_RGB;
    jpeg_start_decompress(info);
    if (info->output_width != width || info->output_height != height || info->output_components != 3)
        return false;
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = bits + static_cast<std::ptrdiff_t>(info->output_scanline) * bytesPerLine;
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

} // namespace

JpegDecoder::Result JpegDecoder::decode(const QByteArray& bytes)
{
    Result result;
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jumpBack;
    errors.base.output_message = printNothing;

    if (readHeader(&info, &errors, reinterpret_cast<const unsigned char*>(bytes.constData()),
                   static_cast<unsigned long>(bytes.size()))) {
        result.components = info.num_components;
        const qint64 pixels = qint64(info.image_width) * qint64(info.image_height);
        if ((info.num_components == 1 || info.num_components == 3) && pixels > 0 && pixels <= MaxPixels) {
            QImage image(static_cast<int>(info.image_width), static_cast<int>(info.image_height), QImage::Format_RGB888);
            if (!image.isNull()
                && decompressRgb(&info, &errors, image.bits(), image.bytesPerLine(), info.image_width, info.image_height)
                && errors.base.num_warnings == 0)
                result.image = image;
        }
    }
    jpeg_destroy_decompress(&info);
    return result;
}
