/*
 * Declares the window's texts, each a French and English pair defined once in the matching source
 * file; the window and its logic pick the wording with in(language) at the moment of use.
 */
#pragma once

#include "core/values/bilingual_text.h"

namespace quorvane::timesheets::export_pay
{

// The texts of FormExportPay.
extern const core::BilingualText kCaption;
extern const core::BilingualText kStartCalendar;
extern const core::BilingualText kEndCalendar;
extern const core::BilingualText kStartField;
extern const core::BilingualText kEndField;
extern const core::BilingualText kFormat;
extern const core::BilingualText kExport;
extern const core::BilingualText kFormatAccess;
extern const core::BilingualText kFormatPayroll;
extern const core::BilingualText kStartDatabase;
extern const core::BilingualText kNotWritten;
extern const core::BilingualText kPayrollElsewhere;

} // namespace quorvane::timesheets::export_pay
