-- What users' roles read of the budget ledger, decided here for every reader: headers the session's user
-- may see (dbo.Fun_Bud_DocumentVisible), the lines and line marks of those headers, the saved reports of the
-- session's company, and their own scratch lines, which they also write.
DROP POLICY IF EXISTS Bud_Read ON dbo.Tbl_Bud_HeadDocumentAccounting;
CREATE POLICY Bud_Read ON dbo.Tbl_Bud_HeadDocumentAccounting FOR SELECT TO tarvanel_user
    USING (Company = (SELECT Main.Fun_SessionCompany()) AND dbo.Fun_Bud_DocumentVisible(Company, RNArm, IssuantID));
DROP POLICY IF EXISTS Bud_Read ON dbo.Tbl_Bud_DetailDocumentAccounting;
CREATE POLICY Bud_Read ON dbo.Tbl_Bud_DetailDocumentAccounting FOR SELECT TO tarvanel_user
    USING (Company = (SELECT Main.Fun_SessionCompany())
           AND EXISTS (SELECT 1 FROM dbo.Tbl_Bud_HeadDocumentAccounting h
                        WHERE h.Company = Tbl_Bud_DetailDocumentAccounting.Company
                          AND h.RecNo = Tbl_Bud_DetailDocumentAccounting.RefRecNo));
DROP POLICY IF EXISTS Bud_Read ON dbo.Tbl_Bud_Decomposition;
CREATE POLICY Bud_Read ON dbo.Tbl_Bud_Decomposition FOR SELECT TO tarvanel_user
    USING (Company = (SELECT Main.Fun_SessionCompany()));
DROP POLICY IF EXISTS Bud_Read ON dbo.Tbl_Bud_CashCircuit;
CREATE POLICY Bud_Read ON dbo.Tbl_Bud_CashCircuit FOR SELECT TO tarvanel_user
    USING (Company = (SELECT Main.Fun_SessionCompany()));
DROP POLICY IF EXISTS Bud_Read ON dbo.Tbl_Bud_ComparisonReport;
CREATE POLICY Bud_Read ON dbo.Tbl_Bud_ComparisonReport FOR SELECT TO tarvanel_user
    USING (Company = (SELECT Main.Fun_SessionCompany()));
DROP POLICY IF EXISTS Bud_Own ON dbo.Tbl_Bud_TempExportation;
CREATE POLICY Bud_Own ON dbo.Tbl_Bud_TempExportation FOR ALL TO tarvanel_user
    USING (Company = (SELECT Main.Fun_SessionCompany())
           AND UserID = (SELECT Main.Fun_SessionUserID(Main.Fun_SessionCompany())))
    WITH CHECK (Company = (SELECT Main.Fun_SessionCompany())
                AND UserID = (SELECT Main.Fun_SessionUserID(Main.Fun_SessionCompany())));
