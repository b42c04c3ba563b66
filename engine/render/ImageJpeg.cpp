// JPEG through libjpeg-turbo. libjpeg reports errors by calling error_exit, which must not
// return: ours longjmps back into the function that called setjmp. Those functions keep only
// plain data in their own frame, so the jump skips no destructor. Warnings (corrupt or
// truncated data, which libjpeg would otherwise patch over with grey) count as errors too.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <jpeglib.h>

#include "engine/render/ImageCodecs.h"

namespace eng {

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    longjmp(manager->jump, 1);
}

void onMessage(j_common_ptr info, int level) {
    if (level < 0) onError(info);  // a warning: the data is damaged
}

void installErrorManager(ErrorManager& manager) {
    jpeg_std_error(&manager.base);
    manager.base.error_exit = onError;
    manager.base.emit_message = onMessage;
    manager.message[0] = '\0';
}

// Every 8 x 8 block of a Huffman-coded JPEG takes at least one bit (its DC code), so a file
// claiming more blocks than it has bits is lying. Arithmetic coding can go below a bit per block.
bool holdsItsBlocks(const jpeg_decompress_struct& info, size_t size) {
    const uint64_t blocks = (uint64_t(info.image_width) + 7) / 8 * ((uint64_t(info.image_height) + 7) / 8);
    return info.arith_code || blocks <= uint64_t(size) * 8;
}

// Reads the header into `info`; may longjmp. On failure `info` is destroyed.
bool runReadHeader(jpeg_decompress_struct* info, const uint8_t* data, size_t size, ErrorManager* manager) {
    info->err = &manager->base;
    if (setjmp(manager->jump)) {
        jpeg_destroy_decompress(info);
        return false;
    }
    jpeg_create_decompress(info);
    jpeg_mem_src(info, data, static_cast<unsigned long>(size));
    jpeg_read_header(info, TRUE);
    return true;
}

// Decodes the pixels of a read header into `out`, which lives in the caller's frame; may
// longjmp. `info` is destroyed either way.
bool runReadPixels(jpeg_decompress_struct* info, DecodedPixels* out, ErrorManager* manager) {
    if (setjmp(manager->jump)) {
        jpeg_destroy_decompress(info);
        return false;
    }
    info->out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(info);
    out->width = static_cast<int>(info->output_width);
    out->height = static_cast<int>(info->output_height);
    out->hasAlpha = false;
    size_t stride = static_cast<size_t>(info->output_width) * 4;
    out->rgba.resize(stride * info->output_height);
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = out->rgba.data() + stride * info->output_scanline;
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    jpeg_destroy_decompress(info);
    return true;
}

bool runEncode(const uint8_t* rgba, int width, int height, int quality, unsigned char** buffer,
               unsigned long* bytes, ErrorManager* manager) {
    jpeg_compress_struct info;
    info.err = &manager->base;
    if (setjmp(manager->jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, bytes);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Full-resolution colour: screenshots have sharp coloured edges that halved chroma smears.
    for (int i = 0; i < info.num_components; ++i) {
        info.comp_info[i].h_samp_factor = 1;
        info.comp_info[i].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    size_t stride = static_cast<size_t>(width) * 4;
    while (info.next_scanline < info.image_height) {
        // libjpeg's row pointers are not const, but compression only reads them.
        JSAMPROW row = const_cast<uint8_t*>(rgba + stride * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

bool decodeJpeg(const uint8_t* data, size_t size, int maxDimension, DecodedPixels& out, std::string& error) {
    ErrorManager manager;
    installErrorManager(manager);
    jpeg_decompress_struct info;
    if (!runReadHeader(&info, data, size, &manager)) {
        error = manager.message;
        return false;
    }
    // Between the two jumping halves, so nothing here can be skipped by a longjmp.
    error = checkDimensions(info.image_width, info.image_height, maxDimension);
    if (error.empty() && !holdsItsBlocks(info, size)) {
        error = describeOverclaim(info.image_width, info.image_height, size);
    }
    if (!error.empty()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (!runReadPixels(&info, &out, &manager)) {
        error = manager.message;
        out = DecodedPixels();
        return false;
    }
    return true;
}

bool encodeJpeg(const uint8_t* rgba, int width, int height, int quality, std::vector<uint8_t>& out,
                std::string& error) {
    ErrorManager manager;
    installErrorManager(manager);
    unsigned char* buffer = nullptr;
    unsigned long bytes = 0;
    bool ok = runEncode(rgba, width, height, quality, &buffer, &bytes, &manager);
    if (ok) {
        out.assign(buffer, buffer + bytes);
    } else {
        error = manager.message;
    }
    std::free(buffer);
    return ok;
}

}  // namespace eng
