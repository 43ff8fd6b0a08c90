#include "forms/DocumentFormBase.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Unit_Connections.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"

#include <QAction>
#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// The code Main.SP_RaiseLineError raises with; its detail is the line.
const QString LineErrorState = QStringLiteral("TL001");

QJsonValue fJsonValue(const QVariant &v)
{
    if (v.isNull()) return QJsonValue::Null;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return v.toLongLong();
    case QMetaType::Float:
    case QMetaType::Double: // measures only: amounts arrive as exact text
        return v.toDouble();
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(Qt::ISODateWithMs);
    default:
        return v.toString();
    }
}

QString fJsonText(const QJsonValue &value)
{
    return QString::fromUtf8(value.isArray()
                                 ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                 : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}
} // namespace

TDocumentFormBase::TDocumentFormBase(QWidget *parent) : TFormBase(parent)
{
    // AclOk is enabled exactly while the form edits.
    connect(AclOk, &QAction::enabledChanged, this, &TDocumentFormBase::pEditingChanged);
}

void TDocumentFormBase::setDocument(DataSet *header, DataSet *lines, TMyDBGrid *grid, const QString &keyField,
                                    const QString &saveFunction)
{
    vHeader = header;
    vLines = lines;
    vGrid = grid;
    vKeyField = keyField;
    vSaveFunction = saveFunction;
    lines->setCachedUpdates(true);
    // Linked before the form follows the header, so the lines are read when the header is shown.
    lines->setMasterSource(header, {keyField});
    grid->SetDataSource(lines);
    grid->SetReadOnly(!fEditing());
    setDataSet(header);
}

void TDocumentFormBase::pEditingChanged(bool editing)
{
    if (!vLines) return;
    vGrid->SetReadOnly(!editing);
    vLines->holdMasterLink(editing);
    if (editing && vNew && vLines->isOpen()) vLines->clearRows();
}

bool TDocumentFormBase::fUndoConfirmed()
{
    return !fEditing() || fMsgYesNo(QStringLiteral("آیا تغییرات لغو شود؟")) == mrYes;
}

void TDocumentFormBase::AclOkExecute()
{
    vLines->checkBrowseMode();
    if (fErrorInsert()) return;
    // Every line goes, so the server's line numbers are the grid's.
    if (vLines->isFiltered()) vGrid->ClearFilter();
    vLineError.reset();
    if (!fInTransaction([this] {
            try {
                pSave();
            } catch (const LineRefused &refused) {
                vLineError = LineError{refused.line, refused.message};
                throw ActionAborted();
            }
        })) {
        if (vLineError) {
            if (vLineError->line >= 1 && vLineError->line <= vLines->recordCount())
                vLines->setRecNo(vLineError->line);
            fSetFocus(vGrid);
            pMsgError(vLineError->message);
        }
        return;
    }
    // The document as stored: the header read again on it, then (leaving edit mode) its lines.
    pReOpenDataSet(*vHeader, {});
    vHeader->locate({vKeyField}, {vSavedKey});
    AclSearchExecute();
    pBalloonStatus(vNew ? 1 : 2);
}

void TDocumentFormBase::pSave()
{
    QJsonObject header;
    const QVariantMap values = fHeaderValues();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        header.insert(it.key(), fJsonValue(it.value()));
    header.insert(vKeyField, vNew ? QJsonValue(QJsonValue::Null) : fJsonValue(vHeader->value(vKeyField)));

    const QStringList fields = vLineFields.isEmpty() ? vLines->fieldNames() : vLineFields;
    QJsonArray lines;
    for (int row = 0; row < vLines->recordCount(); ++row) {
        QJsonObject line;
        for (const QString &field : fields)
            line.insert(field, fJsonValue(vLines->valueAt(row, field)));
        lines.append(line);
    }

    const PgResult result = fExecParams(
        fDatabaseFor({}), QStringLiteral("SELECT %1(?::jsonb, ?::jsonb)").arg(fQuotedIdent(vSaveFunction)),
        {fJsonText(header), fJsonText(lines)});
    if (result.sqlState() == LineErrorState) {
        vLineError = LineError{result.errorDetail().toInt(), result.error()};
        throw ActionAborted();
    }
    if (!result.ok()) throw SqlError(result.error());
    vSavedKey = result.text(0, 0);
}
