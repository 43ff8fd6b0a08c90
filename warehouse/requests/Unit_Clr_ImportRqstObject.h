#pragma once

// The goods request import window: the frame for bringing goods requests in from a workbook laid out in
// one of its layouts. A workbook is chosen; its reading is offered only when it matches the chosen
// layout's pattern, and no layout has a pattern yet, so reading and making requests do nothing. The grid
// shows the user's rows of the import table.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QComboBox;
class QStatusBar;
class TMyDBGrid;

class TForm_Clr_ImportRqstObject : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Clr_ImportRqstObject(QWidget *parent = nullptr);

    QComboBox *ComboBox_KindImport;
    TMyDBGrid *MyDBGrid_Import;
    QStatusBar *StatusBar;
    QAction *AclOpenFile;
    QAction *AclReadFile;
    QAction *AclRqstObject;
    DataSet ADO_Import;
    QString vFileName;

private:
    // Whether the workbook is laid out as the chosen layout expects: no layout has a pattern yet.
    bool fMatchesLayout(const QString &path) const;
};

void pRegisterImportRqstObjectForm();
