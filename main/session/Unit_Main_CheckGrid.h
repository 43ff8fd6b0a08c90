#pragma once

// The grid of the permission windows (user groups, branch users, access to subsidiary accounts): one row
// per user, the name and a check box per permission. The ticks stay in memory until the window saves them.

#include <QTableView>

class DataSet;
class QStandardItemModel;
class TMyDBGrid;

class TMain_CheckGrid : public QTableView
{
    Q_OBJECT

public:
    // flagCaptions: the titles of the check-box columns, after the name column titled nameCaption.
    TMain_CheckGrid(const QString &nameCaption, const QStringList &flagCaptions, QWidget *parent = nullptr);

    void pClear();
    void pAddRow(int userId, const QString &userName, const QList<bool> &flags, bool active = true);
    // Inactive users' rows are shown only when asked for.
    void pShowInactive(bool show);
    // Ticks can be changed only while editable.
    void pSetEditable(bool editable);

    int fRowCount() const;
    int fUserId(int row) const;
    bool fFlag(int row, int flag) const;
    void pSetFlag(int row, int flag, bool on);
    // Sets one permission in every shown row.
    void pSetAll(int flag, bool on);
    // The permission of every row as 0/1, for the server's arrays.
    QList<int> fFlags(int flag) const;
    QList<int> fUserIds() const;
    QStandardItemModel *fModel() const { return vModel; }

Q_SIGNALS:
    // A tick was changed by the user or by pSetAll.
    void OnChanged();

private:
    QStandardItemModel *vModel;
    bool vEditable = true;
};

// A read-only list grid over a data set, with its filter bar and sorting, showing the given fields
// (field name, title) in that order.
TMyDBGrid *fListGrid(DataSet *dataSet, const QList<QPair<QString, QString>> &columns, QWidget *parent);
