#pragma once
#include "core/document/DocumentContext.h"

#include <QtGlobal>
#include <array>

// The catalogue layer of a session (see BaseContext): the modes of the client and parts
// catalogues' forms, which the catalogue code and its pages share.
class CatalogueContext : public DocumentContext {
public:
    using DocumentContext::DocumentContext;

    // The parts list the parts pages work on: 1 used, 2 needed.
    int currentList = 1;
    std::array<int, 3> lineIndex{};   // 1..2: the line being edited
    std::array<bool, 3> addingLine{}; // 1..2: a new line is being added
    bool catalogueMode = false;
    bool newCataloguePart = false;
    bool clientCatalogueMode = false;
    bool newCatalogueClient = false;
    // The catalogue rows (rowids) that "Laden" put on the client page and the part page, -1 when
    // the catalogue was empty: their confirmation edits that row, wherever the cursor is by then.
    qint64 loadedClientRow = -1;
    qint64 loadedPartRow = -1;

protected:
    ~CatalogueContext() = default;
};
