-- The warehouses as the pivot report's source (report 11): one row per warehouse, inventory kind it holds and
-- user permission row, with its keeper, owning server and the permission's flags as texts. Not dated: the
-- period is taken and left. Needs right 1384; company from the session.
DROP FUNCTION IF EXISTS Clr.Fun_PivotCellars(varchar, varchar);
CREATE FUNCTION Clr.Fun_PivotCellars(p_start varchar, p_end varchar)
RETURNS TABLE (CodeCellar varchar, NameCellar varchar, NameCellarage varchar, ServerOwner varchar,
               NameKind varchar, LatinName varchar, State varchar, Tel varchar, Address varchar, UserName varchar,
               ViewDocument varchar, InsertDocument varchar, ConfValue varchar, NotConfValue varchar,
               UserState varchar, Rows integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record := Clr.Fun_ReviewContext(p_start, p_end, true, 1384, Main.Fun_SessionCompany());
BEGIN
    RETURN QUERY
    SELECT x.CodeCellar::varchar, x.NameCellar::varchar, nullif(concat_ws(' ', pe.NamePersona, pe.FamilyPersona), '')::varchar,
           sv.ServerCode::varchar, k.NameKind::varchar, x.LatinName::varchar,
           (CASE WHEN x.Active = 1 THEN 'فعال' ELSE 'غیر فعال' END)::varchar,
           coalesce(pe.Tel, x.Tel)::varchar, coalesce(pe.Address, x.Address)::varchar, u.UserName::varchar,
           (CASE WHEN p.RecNo IS NOT NULL THEN CASE WHEN p.ViewDocument = 1 THEN 'دارد' ELSE 'ندارد' END END)::varchar,
           (CASE WHEN p.RecNo IS NOT NULL THEN CASE WHEN p.InsertDocument = 1 THEN 'دارد' ELSE 'ندارد' END END)::varchar,
           (CASE WHEN p.RecNo IS NOT NULL THEN CASE WHEN p.ConfValue = 1 THEN 'دارد' ELSE 'ندارد' END END)::varchar,
           (CASE WHEN p.RecNo IS NOT NULL THEN CASE WHEN p.NotConfValue = 1 THEN 'دارد' ELSE 'ندارد' END END)::varchar,
           (CASE WHEN p.RecNo IS NOT NULL THEN CASE WHEN p.Active = 1 THEN 'فعال' ELSE 'غير فعال' END END)::varchar,
           1
      FROM Tbl_Clr_DefineCellar x
      LEFT JOIN Tbl_Acc_DefinePersona pe ON pe.Company = x.Company AND pe.CodePersona = x.CodeCellarage
      LEFT JOIN Rep.Tbl_DefineServer sv ON sv.Company = x.Company AND sv.RecNo = x.ServerCodeOwner
      LEFT JOIN Tbl_Clr_CellarKind ck ON ck.Company = x.Company AND ck.RefCellar = x.RecNo
      LEFT JOIN Tbl_Clr_DefineCellarKind k ON k.Company = x.Company AND k.RecNo = ck.RefKind
      LEFT JOIN Tbl_Clr_PermissionCellar p ON p.Company = x.Company AND p.RNCellar = x.RecNo
      LEFT JOIN Tbl_Main_DefineUser u ON u.Company = x.Company AND u.UserID = p.UserID
     WHERE x.Company = v_ctx.Company;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_PivotCellars(varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_PivotCellars(varchar, varchar) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_PivotCellars IS
    'Warehouses, their kinds and user permissions as the source of pivot report 11. Called by Main.Fun_PivotSums.';
