/*
 * Opens the spreadsheet library at run time and gives callers a table of its function pointers.
 * The first xlsxWriter() call runs load(), and later calls return the same table.
 */
#include "platform/workbook/xlsxwriter_library.h"

#include "platform/workbook/workbook.h"

#include <dlfcn.h>

namespace zuvera::workbook {

namespace {

XlsxWriterLibrary load() {
    // RTLD_DEEPBIND: the library's own dependencies (its minizip) come before
    // the symbols the program already holds.
    void* handle = dlopen(ZUVERA_XLSXWRITER_LIBRARY, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
    if (!handle)
        throw WorkbookError(QStringLiteral("Biblioteca de planilhas indisponível: %1")
                                .arg(QString::fromLocal8Bit(dlerror())));
    // The handle stays open, because the pointers are valid only while the library is loaded.
    XlsxWriterLibrary library;
// Each pointer takes its type from the header's declaration, and a missing symbol fails here, not
// at a later call.
#define ZUVERA_XLSXWRITER_RESOLVE(name)                                                                      \
    library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                                \
    if (!library.name)                                                                                       \
        throw WorkbookError(                                                                                 \
            QStringLiteral("Biblioteca de planilhas sem a função %1.").arg(QLatin1String(#name)));
    ZUVERA_XLSXWRITER_FUNCTIONS(ZUVERA_XLSXWRITER_RESOLVE)
#undef ZUVERA_XLSXWRITER_RESOLVE
    return library;
}

} // namespace

const XlsxWriterLibrary& xlsxWriter() {
    // If load() throws, the static stays uninitialised and the next call tries again.
    static const XlsxWriterLibrary library = load();
    return library;
}

} // namespace zuvera::workbook
