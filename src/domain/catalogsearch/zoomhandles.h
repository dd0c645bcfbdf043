/*
 * Ties the lifetime of four kinds of ZOOM handle to unique_ptr aliases, each with a deleter that
 * calls the matching destroy function.
 */
#pragma once

#include <yaz/zoom.h>

#include <memory>
#include <type_traits>

// ZOOM's handles, each freed by its owner; a result set is freed before its connection.
namespace catalogsearch {

// The handle types are already pointers, while unique_ptr wants the type pointed to:
// remove_pointer_t takes that level off, here and in the aliases below.
struct ZoomOptionsFree {
    void operator()(ZOOM_options options) const { ZOOM_options_destroy(options); }
};
using ZoomOptions = std::unique_ptr<std::remove_pointer_t<ZOOM_options>, ZoomOptionsFree>;

struct ZoomConnectionFree {
    void operator()(ZOOM_connection connection) const { ZOOM_connection_destroy(connection); }
};
using ZoomConnection = std::unique_ptr<std::remove_pointer_t<ZOOM_connection>, ZoomConnectionFree>;

struct ZoomResultsetFree {
    void operator()(ZOOM_resultset results) const { ZOOM_resultset_destroy(results); }
};
using ZoomResultset = std::unique_ptr<std::remove_pointer_t<ZOOM_resultset>, ZoomResultsetFree>;

struct ZoomQueryFree {
    void operator()(ZOOM_query query) const { ZOOM_query_destroy(query); }
};
using ZoomQuery = std::unique_ptr<std::remove_pointer_t<ZOOM_query>, ZoomQueryFree>;

} // namespace catalogsearch
