-- What users' roles read of the group ledger, decided here for every reader: headers the session's user
-- may see (dbo.Fun_Arm_DocumentVisible), the lines of those headers, the summary vouchers of the session's
-- company, and their own scratch lines, which they also write. The installation's role owns the tables;
-- users' roles only read the ledger's tables and write vouchers through the group's SECURITY DEFINER functions.
DROP POLICY IF EXISTS Arm_Read ON Tbl_Arm_HeadDocumentAccounting;
CREATE POLICY Arm_Read ON Tbl_Arm_HeadDocumentAccounting FOR SELECT TO tarvanel_user
    USING (Company = ANY (dbo.Fun_Arm_GroupCompanies((SELECT Main.Fun_SessionCompany())))
           AND dbo.Fun_Arm_DocumentVisible(Company, RNArm, IssuantID));
DROP POLICY IF EXISTS Arm_Read ON Tbl_Arm_DetailDocumentAccounting;
CREATE POLICY Arm_Read ON Tbl_Arm_DetailDocumentAccounting FOR SELECT TO tarvanel_user
    USING (Company = ANY (dbo.Fun_Arm_GroupCompanies((SELECT Main.Fun_SessionCompany())))
           AND EXISTS (SELECT 1 FROM Tbl_Arm_HeadDocumentAccounting h
                    WHERE h.Company = Tbl_Arm_DetailDocumentAccounting.Company
                      AND h.RecNo = Tbl_Arm_DetailDocumentAccounting.RefRecNo));
DROP POLICY IF EXISTS Arm_Read ON Tbl_Arm_DocumentTotal;
CREATE POLICY Arm_Read ON Tbl_Arm_DocumentTotal FOR SELECT TO tarvanel_user
    USING (Company = (SELECT Main.Fun_SessionCompany()));
DROP POLICY IF EXISTS Arm_Own ON Tbl_Arm_AccountingDocumentIssueTemp;
CREATE POLICY Arm_Own ON Tbl_Arm_AccountingDocumentIssueTemp FOR ALL TO tarvanel_user
    USING (Company = (SELECT Main.Fun_SessionCompany())
           AND UserID = (SELECT Main.Fun_SessionUserID(Main.Fun_SessionCompany())))
    WITH CHECK (Company = (SELECT Main.Fun_SessionCompany())
                AND UserID = (SELECT Main.Fun_SessionUserID(Main.Fun_SessionCompany())));
