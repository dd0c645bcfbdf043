/*
 * Wraps the C handles of YAZ and libxml2 in unique_ptr types whose deleters call the library's own
 * release function, so a handle is released on each way out of a scope, early returns and
 * exceptions included.
 */
#pragma once

#include <yaz/marcdisp.h>
#include <yaz/wrbuf.h>
#include <yaz/yaz-iconv.h>

#include <QByteArray>

#include <libxml/tree.h>

#include <memory>

// YAZ's and libxml2's handles, each freed by its owner.
namespace marc {

struct MarcHandleFree {
    void operator()(yaz_marc_t handle) const { yaz_marc_destroy(handle); }
};
using MarcHandle = std::unique_ptr<std::remove_pointer_t<yaz_marc_t>, MarcHandleFree>;

struct WrbufFree {
    void operator()(WRBUF buffer) const { wrbuf_destroy(buffer); }
};
using Wrbuf = std::unique_ptr<std::remove_pointer_t<WRBUF>, WrbufFree>;

struct IconvFree {
    void operator()(yaz_iconv_t converter) const { yaz_iconv_close(converter); }
};
using Iconv = std::unique_ptr<std::remove_pointer_t<yaz_iconv_t>, IconvFree>;

struct XmlDocFree {
    void operator()(xmlDocPtr document) const { xmlFreeDoc(document); }
};
using XmlDoc = std::unique_ptr<xmlDoc, XmlDocFree>;

inline MarcHandle newMarcHandle()
{
    return MarcHandle(yaz_marc_create());
}

inline Wrbuf newWrbuf()
{
    return Wrbuf(wrbuf_alloc());
}

// Copies by length, so a zero byte within the data does not end it, and the result outlives the
// buffer.
inline QByteArray bytesOf(const Wrbuf& buffer)
{
    return QByteArray(wrbuf_buf(buffer.get()), qsizetype(wrbuf_len(buffer.get())));
}

} // namespace marc
