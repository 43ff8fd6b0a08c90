-- The code and name of a sales review member: a statement over the member key r.K and its kind r.T ($1 the
-- company) giving one row (Code, Name) or none. Unknown levels are refused.
CREATE OR REPLACE FUNCTION Sal.Fun_SaleReviewNaming(p_level text)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    RETURN CASE p_level
        WHEN 'Company' THEN 'SELECT x.CompanyID::text, x.NameCompany::text FROM Tbl_Main_DefineCompany x WHERE x.CompanyID = r.K'
        WHEN 'Center' THEN 'SELECT x.FormalCode::text, x.SaleCenterName::text FROM Sal.View_DefineSaleCenter x'
                           ' WHERE x.Company = $1 AND x.RecNo = r.K'
        WHEN 'Customer' THEN 'SELECT x.CustomerCode::text, x.CustomerName::text FROM Sal.View_DefineCustomer x'
                             ' WHERE x.Company = $1 AND x.RecNo = r.K'
        WHEN 'GCustomer' THEN 'SELECT x.GroupCode::text, x.GroupName::text FROM Sal.Tbl_GroupCustomer x'
                              ' WHERE x.Company = $1 AND x.RecNo = r.K'
        WHEN 'Cellar' THEN 'SELECT x.CodeCellar::text, x.NameCellar::text FROM Tbl_Clr_DefineCellar x'
                           ' WHERE x.Company = $1 AND x.RecNo = r.K'
        WHEN 'Object' THEN 'SELECT x.CodeObject::text, left(x.NameObject, 200) FROM Sal.View_ObjectsAndServicesNew x'
                           ' WHERE x.Company = $1 AND x.RecNo = r.K AND x.KindOfService = r.T'
        WHEN 'BarCode' THEN 'SELECT b.BarCode::text, left(o.NameObject, 200) FROM Tbl_Clr_ObjectBarCode b'
                            ' LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = b.Company AND o.RecNo = b.RNObject'
                            ' WHERE b.Company = $1 AND b.RecNo = r.K'
        WHEN 'GObject' THEN 'SELECT x.GroupCode::text, x.GroupName::text FROM Sal.Tbl_GroupObject x'
                            ' WHERE r.T = 1 AND x.Company = $1 AND x.RecNo = r.K'
                            ' UNION ALL SELECT x.GroupCode::text, x.GroupName::text FROM Sal.Tbl_GroupService x'
                            ' WHERE r.T = 2 AND x.Company = $1 AND x.RecNo = r.K'
        WHEN 'Belong' THEN 'SELECT x.BelongCode::text, x.BelongName || ''('' || CASE x.IndexBelongType'
                           ' WHEN 1 THEN ''افزاينده'' WHEN 2 THEN ''كاهنده'' ELSE ''خنثي'' END || '')'''
                           ' FROM Sal.Tbl_DefineBelong x WHERE x.Company = $1 AND x.RecNo = r.K'
        -- A place's own key is Parent (Child is the place above it).
        WHEN 'Province' THEN 'SELECT x.Code::text, x.Name::text FROM Tbl_Main_Geography x WHERE x.Company = $1 AND x.Parent = r.K'
        WHEN 'State' THEN 'SELECT x.Code::text, x.Name::text FROM Tbl_Main_Geography x WHERE x.Company = $1 AND x.Parent = r.K'
        WHEN 'Seller' THEN 'SELECT x.SellerCode::text, x.SellerName::text FROM Sal.View_DefineSeller x'
                           ' WHERE x.Company = $1 AND x.RecNo = r.K'
        WHEN 'Process' THEN 'SELECT x.ProcessCode::text, x.ProcessName::text FROM Sal.Tbl_DefineProcess x'
                            ' WHERE x.Company = $1 AND x.RecNo = r.K'
        WHEN 'Document' THEN 'SELECT x.FormCode::text, x.FormName::text FROM Sal.Tbl_DefineForm x'
                             ' WHERE x.Company = $1 AND x.RecNo = r.K'
        WHEN 'Treaty' THEN 'SELECT x.TreatyNo::text, x.TreatyName::text FROM Sal.View_DefineTreaty x'
                           ' WHERE x.Company = $1 AND x.RecNo = r.K'
        WHEN 'Project' THEN 'SELECT x.CodeProject::text, x.NameProject::text FROM Tbl_Acc_DefineProject x'
                            ' WHERE x.Company = $1 AND x.RecNo = r.K'
    END;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_SaleReviewNaming(text) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_SaleReviewNaming IS
    'The code and name of a sales review member of one level. Called by Sal.SP_SalePerusal.';
