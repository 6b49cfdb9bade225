/*
 * Names each text of the contact search and declares two ways to get it: the bilingual pair, or
 * one string taken from it.
 */
#pragma once

#include "core/values/bilingual_text.h"

namespace quorvane::contacts
{

// Each value is a key of the table behind ContactSearchText, so adding one here requires an entry
// there.
enum class SearchText {
    KeywordOne,
    KeywordAll,
    KeywordAny,
    TypeListFrenchPrefix,
    AllContacts,
    NumberNotFoundStart,
    NumberNotFoundMiddle,
    NumberNotFoundEnd,
    SaveChanges,
    GridTipOpen,
    GridTipColumns,
    FieldsTip,
    SearchFieldsTitle,
    ChooseOneContact,
    ExportSelectedConfirm,
    ExportAllConfirm,
    ExportFollowUpsToo,
    OpenContactDatabase,
    FileNotWritten,
    FileNotWrittenTail,
    ListNotRead,
    TipSubjectName,
    TipStatus,
    TipFollowUpDate,
    TipRefer,
    NoViewRightStart,
    NoViewRightEnd,
};

// The search side's own texts.
const core::BilingualText& ContactSearchText(SearchText which);
QString ContactSearchTextIn(SearchText which);

} // namespace quorvane::contacts
