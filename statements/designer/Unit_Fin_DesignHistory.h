#pragma once

// The page designer's history, clipboard and save. Every change on the sheet is an entry (an element's
// whole record with its flag); undo and redo move the current position, and what the sheet shows of an
// element is its latest entry up to that position. Saving writes that shown state: each element once, the
// deletions, insertions and changes in one transaction, so a refusal leaves the page as it was and the
// history as it stands. Elements not saved yet carry keys below zero.
//
// The clipboard carries elements as JSON under a MIME type of ours (any text in them travels intact);
// cut elements are named by their keys only, and a paste moves those rows with bound keys, row security
// keeping the paste to the user's company.

#include "designer/Unit_Fin_Elements.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QMimeData;

class TDesignHistory
{
public:
    // The page's elements as loaded, each an "Initial" entry.
    void pLoad(const QList<TComponentData> &elements);
    // Drops the entries after the current one and appends this one.
    void AddHistory(const TComponentData &data);
    bool canUndo() const { return HistoryPos >= m_initialCount; }
    bool canRedo() const { return HistoryPos + 1 < HistoryAry.size(); }
    // Steps back or forward; the key of the element whose shown state changed (0 for none).
    qint64 Undo();
    qint64 Redo();
    // The element as the sheet shows it now; none when it does not stand there (not yet made, or deleted).
    std::optional<TComponentData> fState(qint64 id) const;
    // The element's state as loaded; none for one made in this session.
    std::optional<TComponentData> fInitial(qint64 id) const;
    // Every element the history names, in the order it first appears.
    QList<qint64> fElements() const;
    // A key for a new element: below zero, never repeated in this history.
    qint64 fNewId() { return --m_lastTemporary; }
    // Changes since loading: true when the shown state differs from the loaded one.
    bool fChanged() const;

    QList<TComponentData> HistoryAry;
    int HistoryPos = -1;

private:
    int m_initialCount = 0;
    qint64 m_lastTemporary = 0;
};

struct TSaveSummary
{
    int deleted = 0; // also elements made and deleted before saving, which write nothing
    int refused = 0; // items of a sum, or sums with a level: they stay
    int inserted = 0;
    int updated = 0;
    QString error; // the server's reason when the save was refused as a whole
};

// Writes what the history shows (see above); false with summary->error when the server refused a write,
// in which case nothing was written.
bool fSaveHistory(const TDesignHistory &history, TSaveSummary *summary);
// The designer's message after a save: deleted and refused elements; empty when there were none.
QString fDeleteSummary(int deleted, int refused);

inline const QString FinDesignerMime = QStringLiteral("application/x-tarvanel-fin-elements");

struct TDesignClipboard
{
    bool valid = false;
    bool cut = false;
    int company = 0;
    QList<TComponentData> elements; // for a cut, only the keys are carried
};

// The clipboard's content for a copy (the records) or a cut (their keys).
QMimeData *fDesignMimeData(bool cut, int company, const QList<TComponentData> &elements);
// The content read back; not valid for anything else, also for a damaged or foreign text.
TDesignClipboard fReadDesignClipboard(const QMimeData *mime);
// The copies a paste makes on the page: 10 pixels right and down, in one new group, new keys from newId,
// flagged "Insert" and named after their new keys.
QList<TComponentData> fPastedCopies(const TDesignClipboard &clip, int pageId, qint64 group,
                                    const std::function<qint64()> &newId);
// Moves the saved ones of these elements to the page, with what defines them, in one statement; the count
// moved (elements of another company are not seen), or -1 with the reason in error.
int fMoveCutElements(const QList<qint64> &ids, int pageId, QString *error);
