#pragma once

// The company's activity that takes the part of its assets' monthly depreciation that their time sheets
// leave ("هزينه جذب نشده"). One row a company, written under right 3645 (held by the server).

#include "data/DataSet.h"
#include "forms/FormBase.h"

class TMyEdit;

class TForm_Ass_NotAbsorb : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Ass_NotAbsorb(QWidget *parent = nullptr);

    TMyEdit *MyEdit_CodeProject;
    TMyEdit *MyEdit_NameProject;
    QAction *AclSelectProject;

    void AclSelectProjectExecute();
    // The activity shown (chosen or stored); 0 when none.
    int fProject() const { return vProject; }
    void pSetProject(int project);

protected:
    void AclSearchExecute() override;
    void AclEditExecute() override;
    void pSave() override;

private:
    int vProject = 0;
};
