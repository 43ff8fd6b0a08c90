#pragma once

// Renumbering of treasury documents: the kinds chosen in groups, renumbered on the server in one
// transaction (a posted document's number never changes; a kind that would change one is refused whole).

#include "forms/FormBase.h"

#include <QList>

class QCheckBox;

class TForm_Exr_SortDocument : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Exr_SortDocument(QWidget *parent = nullptr);

    // Each box with the kinds it stands for, in the order they are renumbered.
    struct KindBox
    {
        QCheckBox *box;
        QList<int> kinds;
    };
    QList<KindBox> vBoxes;
    QAction *AclAllSelect;
    QAction *AclNoSelect;
    QAction *AclSort;

    void AclSortExecute();
};
