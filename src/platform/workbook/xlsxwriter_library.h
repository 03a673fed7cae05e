#pragma once

#include <xlsxwriter.h>

namespace zuvera::workbook {

// libxlsxwriter and QuaZip both export the minizip functions (zipOpen ...)
// with different meanings; linked into one program, the writer would call
// QuaZip's copies and crash. So the writer library is loaded on its own,
// bound first to its own minizip, and called through this table.
// clang-format off
#define ZUVERA_XLSXWRITER_FUNCTIONS(X)                                                                    \
    X(workbook_new) X(workbook_add_worksheet) X(workbook_add_format) X(workbook_close)                  \
    X(workbook_set_properties) X(workbook_set_custom_property_string) X(format_set_font_name)           \
    X(format_set_font_size) X(format_set_bold) X(format_set_italic) X(format_set_font_color)            \
    X(format_set_pattern) X(format_set_bg_color) X(format_set_border) X(format_set_align)               \
    X(format_set_num_format) X(format_set_text_wrap) X(worksheet_set_column) X(worksheet_write_blank)   \
    X(worksheet_write_string) X(worksheet_write_number) X(worksheet_write_formula_num)                  \
    X(worksheet_write_datetime) X(worksheet_merge_range) X(worksheet_freeze_panes) X(lxw_strerror)
// clang-format on

struct XlsxWriterLibrary {
#define ZUVERA_XLSXWRITER_POINTER(name) decltype(&::name) name = nullptr;
    ZUVERA_XLSXWRITER_FUNCTIONS(ZUVERA_XLSXWRITER_POINTER)
#undef ZUVERA_XLSXWRITER_POINTER
};

// Loaded once; raises WorkbookError when the library cannot be loaded.
const XlsxWriterLibrary& xlsxWriter();

} // namespace zuvera::workbook
