#pragma once

// The icons of sale processes and sale forms (21..45 of the sales image list, 32 by 32, pictures of our
// own) and the chooser that sets one ("انتخاب آيکن"). The chooser writes the icon through the server
// (Sal.SP_SetImageIndex), which asks the edit right of the owning table: 3078 for processes, 3085 for forms.

#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <QIcon>

class QLabel;
class QListWidget;

namespace SalIcons {
constexpr int First = 21;
constexpr int Last = 45;
inline const QString ProcessTable = QStringLiteral("Sal.Tbl_DefineProcess");
inline const QString FormTable = QStringLiteral("Sal.Tbl_DefineForm");
} // namespace SalIcons

// The picture of an icon of the sales image list; a null icon outside 21..45.
QIcon fSalIcon(int imageIndex);

class TForm_Sal_SelectIcons : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_SelectIcons(QWidget *parent = nullptr);

    QLabel *Label_Title;
    QListWidget *ListView_Icons;

    // The row whose icon is set (table SalIcons::ProcessTable or FormTable, its RecNo) and the title shown;
    // the icon it has now is selected.
    void pManageForm(const QString &table, int recNo, const QString &title);
    // The icon chosen; 0 when none.
    int fSelectedIcon() const;

protected:
    // Nothing without a selection; else the icon is written, the "saved" balloon shown and the window closed.
    void AclOkExecute() override;

private:
    void pAddIcon();
    QString vTable;
    int vRecNo = 0;
};

// Sets the icon of a process or sale form of the session's company through the chooser, after the edit
// right of its table (3078 processes, 3085 forms); true when an icon was saved.
bool fSalSelectIcon(QWidget *parent, const QString &table, int recNo, const QString &title);
