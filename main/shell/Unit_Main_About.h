#pragma once

// The about box: the installation's technical data (server, database, last patch, program folder, server
// process, company, release) and, on request, every patch applied. It closes as soon as it loses the focus.

#include "forms/FormBase.h"

class QPlainTextEdit;
class QListWidget;

class TForm_Main_About : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Main_About(QWidget *parent = nullptr);

    static void pRegister();

    QPlainTextEdit *Memo_Data;
    QListWidget *ListBox_Patches;

protected:
    bool event(QEvent *event) override;
};
