/*
 * Builds the base context, adding a trailing "/" to the documents folder when it lacks one, so the
 * path getters can append file names directly.
 */
#include "core/base/BaseContext.h"

namespace {
QString withSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
} // namespace

BaseContext::BaseContext(Edition e, QString documentsFolder) : edition(e), m_documents(withSlash(std::move(documentsFolder))) {}
