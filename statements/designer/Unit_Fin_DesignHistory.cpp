#include "designer/Unit_Fin_DesignHistory.h"

#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QSet>

void TDesignHistory::pLoad(const QList<TComponentData> &elements)
{
    HistoryAry = elements;
    for (TComponentData &d : HistoryAry)
        d.Flag = QStringLiteral("Initial");
    m_initialCount = int(HistoryAry.size());
    HistoryPos = m_initialCount - 1;
    m_lastTemporary = 0;
}

void TDesignHistory::AddHistory(const TComponentData &data)
{
    HistoryAry.resize(HistoryPos + 1);
    HistoryAry << data;
    HistoryPos = int(HistoryAry.size()) - 1;
}

qint64 TDesignHistory::Undo()
{
    if (!canUndo()) return 0;
    return HistoryAry[HistoryPos--]._ID;
}

qint64 TDesignHistory::Redo()
{
    if (!canRedo()) return 0;
    return HistoryAry[++HistoryPos]._ID;
}

std::optional<TComponentData> TDesignHistory::fState(qint64 id) const
{
    for (int i = HistoryPos; i >= 0; --i)
        if (HistoryAry[i]._ID == id) {
            if (HistoryAry[i].Flag == u"Delete") return std::nullopt;
            return HistoryAry[i];
        }
    return std::nullopt;
}

std::optional<TComponentData> TDesignHistory::fInitial(qint64 id) const
{
    for (int i = 0; i < m_initialCount; ++i)
        if (HistoryAry[i]._ID == id) return HistoryAry[i];
    return std::nullopt;
}

QList<qint64> TDesignHistory::fElements() const
{
    QList<qint64> ids;
    QSet<qint64> seen;
    for (const TComponentData &d : HistoryAry)
        if (!seen.contains(d._ID)) {
            seen.insert(d._ID);
            ids << d._ID;
        }
    return ids;
}

namespace {
// The columns a save writes, compared.
bool fSameRow(const TComponentData &a, const TComponentData &b)
{
    return a._Left == b._Left && a._Top == b._Top && a._Width == b._Width && a._Height == b._Height &&
           a._Caption == b._Caption && a._Hint == b._Hint && a._FontName == b._FontName &&
           a._FontSize == b._FontSize && a._FontStyle == b._FontStyle && a._FontColor == b._FontColor &&
           a._LineStyle == b._LineStyle && a._GroupID == b._GroupID && a._IsRadix == b._IsRadix &&
           a._Refrence_cID_Radix == b._Refrence_cID_Radix && a._IsCompareYear == b._IsCompareYear &&
           a.Page_ID == b.Page_ID;
}

bool fDeletedUpTo(const TDesignHistory &h, qint64 id)
{
    for (int i = 0; i <= h.HistoryPos; ++i)
        if (h.HistoryAry[i]._ID == id && h.HistoryAry[i].Flag == u"Delete") return true;
    return false;
}
} // namespace

bool TDesignHistory::fChanged() const
{
    for (qint64 id : fElements()) {
        const auto now = fState(id);
        const auto then = fInitial(id);
        if (bool(now) != bool(then) || (now && !fSameRow(*now, *then))) return true;
    }
    return false;
}

bool fSaveHistory(const TDesignHistory &history, TSaveSummary *summary)
{
    TSaveSummary s;
    QList<qint64> deletes;
    QList<TComponentData> inserts, updates;
    for (qint64 id : history.fElements()) {
        const auto now = history.fState(id);
        const auto then = history.fInitial(id);
        if (!now && then)
            deletes << id;
        else if (!now && fDeletedUpTo(history, id))
            ++s.deleted; // made and deleted before saving: nothing to write
        else if (now && !then)
            inserts << *now;
        else if (now && !fSameRow(*now, *then))
            updates << *now;
    }
    try {
        TransactionScope scope;
        // An item of a sum deleted along with its sum goes once the sum has gone.
        for (bool progress = true; progress && !deletes.isEmpty();) {
            progress = false;
            for (qsizetype i = deletes.size() - 1; i >= 0; --i)
                if (fDeleteComponent(deletes[i], false)) {
                    deletes.removeAt(i);
                    ++s.deleted;
                    progress = true;
                }
        }
        s.refused = int(deletes.size());
        QHash<qint64, qint64> saved; // the design's key of each new element, its row's key
        for (TComponentData d : inserts) {
            d.Flag = QStringLiteral("Insert");
            const qint64 key = d._ID;
            saved.insert(key, fInsertComponentRow(d));
            ++s.inserted;
        }
        for (const TComponentData &d : inserts) {
            if (d._SumItems.isEmpty()) continue;
            QList<TSumItem> items;
            for (qint64 item : d._SumItems)
                if (history.fState(item)) items << TSumItem{int(saved.value(item, item)), 1, 0};
            QString error;
            if (!fSetSum(int(saved.value(d._ID)), items, &error)) throw SqlError(error);
        }
        for (const TComponentData &d : updates) {
            pUpdateComponentRow(d);
            ++s.updated;
        }
        scope.commit();
    } catch (const SqlError &e) {
        s = {};
        s.error = e.text;
        if (summary) *summary = s;
        return false;
    }
    if (summary) *summary = s;
    return true;
}

QString fDeleteSummary(int deleted, int refused)
{
    if (deleted && refused)
        return QStringLiteral(" تعداد %1 عنصر حذف شدند و  \n تعداد %2 عنصر غیر قابل حذف هستند ")
            .arg(deleted)
            .arg(refused);
    if (deleted) return QStringLiteral(" تعداد %1 عنصر حذف شدند ").arg(deleted);
    if (refused) return QStringLiteral(" تمام %1 عنصر غیر قابل حذف هستند ").arg(refused);
    return {};
}

namespace {
QJsonObject fElementJson(const TComponentData &d)
{
    return {{QStringLiteral("id"), QString::number(d._ID)},
            {QStringLiteral("class"), d._ClassName},
            {QStringLiteral("left"), d._Left},
            {QStringLiteral("top"), d._Top},
            {QStringLiteral("width"), d._Width},
            {QStringLiteral("height"), d._Height},
            {QStringLiteral("caption"), d._Caption},
            {QStringLiteral("hint"), d._Hint},
            {QStringLiteral("fontName"), d._FontName},
            {QStringLiteral("fontSize"), d._FontSize},
            {QStringLiteral("fontStyle"), d._FontStyle},
            {QStringLiteral("fontColor"), d._FontColor},
            {QStringLiteral("lineStyle"), d._LineStyle},
            {QStringLiteral("isRadix"), d._IsRadix},
            {QStringLiteral("reference"), d._Refrence_cID_Radix},
            {QStringLiteral("compareYear"), d._IsCompareYear}};
}

TComponentData fElementFromJson(const QJsonObject &o)
{
    TComponentData d;
    d._ID = o.value(QStringLiteral("id")).toString().toLongLong();
    d._ClassName = o.value(QStringLiteral("class")).toString();
    d._Left = o.value(QStringLiteral("left")).toInt();
    d._Top = o.value(QStringLiteral("top")).toInt();
    d._Width = o.value(QStringLiteral("width")).toInt();
    d._Height = o.value(QStringLiteral("height")).toInt();
    d._Caption = o.value(QStringLiteral("caption")).toString();
    d._Hint = o.value(QStringLiteral("hint")).toString();
    d._FontName = o.value(QStringLiteral("fontName")).toString();
    d._FontSize = o.value(QStringLiteral("fontSize")).toInt();
    d._FontStyle = o.value(QStringLiteral("fontStyle")).toString();
    d._FontColor = o.value(QStringLiteral("fontColor")).toInt();
    d._LineStyle = o.value(QStringLiteral("lineStyle")).toString();
    d._IsRadix = o.value(QStringLiteral("isRadix")).toBool();
    d._Refrence_cID_Radix = o.value(QStringLiteral("reference")).toInt();
    d._IsCompareYear = o.value(QStringLiteral("compareYear")).toBool();
    return d;
}

const QStringList ElementClasses{QStringLiteral("TLabel"), QStringLiteral("THPanel"),
                                 QStringLiteral("TLine")};
} // namespace

QMimeData *fDesignMimeData(bool cut, int company, const QList<TComponentData> &elements)
{
    QJsonArray list;
    for (const TComponentData &d : elements)
        list << (cut ? QJsonObject{{QStringLiteral("id"), QString::number(d._ID)}} : fElementJson(d));
    const QJsonObject root{{QStringLiteral("mode"), cut ? QStringLiteral("cut") : QStringLiteral("copy")},
                           {QStringLiteral("company"), company},
                           {QStringLiteral("elements"), list}};
    auto *mime = new QMimeData;
    mime->setData(FinDesignerMime, QJsonDocument(root).toJson(QJsonDocument::Compact));
    // Other programs get the first line the designer has always written.
    mime->setText(cut ? QStringLiteral("CutFromDesigner\n") : QStringLiteral("CopyFromDesigner\n"));
    return mime;
}

TDesignClipboard fReadDesignClipboard(const QMimeData *mime)
{
    TDesignClipboard clip;
    if (!mime || !mime->hasFormat(FinDesignerMime)) return clip;
    const QJsonDocument doc = QJsonDocument::fromJson(mime->data(FinDesignerMime));
    if (!doc.isObject()) return clip;
    const QJsonObject root = doc.object();
    const QString mode = root.value(QStringLiteral("mode")).toString();
    if (mode != u"cut" && mode != u"copy") return clip;
    clip.cut = mode == u"cut";
    clip.company = root.value(QStringLiteral("company")).toInt();
    for (const QJsonValue &v : root.value(QStringLiteral("elements")).toArray()) {
        TComponentData d = fElementFromJson(v.toObject());
        if (!clip.cut && !ElementClasses.contains(d._ClassName)) return {};
        clip.elements << d;
    }
    clip.valid = true;
    return clip;
}

QList<TComponentData> fPastedCopies(const TDesignClipboard &clip, int pageId, qint64 group,
                                    const std::function<qint64()> &newId)
{
    QList<TComponentData> copies;
    if (!clip.valid || clip.cut) return copies;
    for (TComponentData d : clip.elements) {
        d.Flag = QStringLiteral("Insert");
        d.Page_ID = pageId;
        d._ID = newId();
        d._Left += 10;
        d._Top += 10;
        d._GroupID = group;
        d._DataKind = DataKind::None;
        d._Name = fComponentName(d._ClassName, d._ID, d._GroupID);
        copies << d;
    }
    return copies;
}

int fMoveCutElements(const QList<qint64> &ids, int pageId, QString *error)
{
    QList<int> saved;
    for (qint64 id : ids)
        if (id > 0 && id <= std::numeric_limits<int>::max()) saved << int(id);
    if (saved.isEmpty()) return 0;
    try {
        QSqlQuery q =
            fOpenQuery(QStringLiteral("WITH moved AS (UPDATE Fin_Components c SET PageID = p.PageID "
                                      "FROM Fin_Pages p WHERE p.PageID = ? AND c.Company = p.Company "
                                      "AND c.ComponentID = ANY(CAST(? AS integer[])) RETURNING 1) "
                                      "SELECT count(*) FROM moved"),
                       {pageId, fSqlIntArray(saved)});
        return q.next() ? q.value(0).toInt() : 0;
    } catch (const SqlError &e) {
        if (error) *error = e.text;
        return -1;
    }
}
