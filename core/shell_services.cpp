/*
 * Ignores sounds and dialling, reports every document as not opened, names no mail program and
 * returns text unchanged.
 */
#include "shell_services.h"

namespace quorvane::core {

void PlaySoundFile(const QString&) {}
bool OpenDocument(const QString&, const QString&) { return false; }
void DialNumber(const QString&, const QString&) {}
QString GetDefaultMailClient() { return QString(); }
QString UrlEncode(const QString& text) { return text; }
QString UrlDecode(const QString& text) { return text; }

} // namespace quorvane::core
