-- Why a special may no longer be changed or deleted, or an empty text when it may: it is attached to an item
-- group, another special's formula names it, or items carry values of it. The company is the session's (the
-- installation's role names it).
CREATE OR REPLACE FUNCTION Clr.Fun_CheckForDeleteObjSpecial(p_recno integer, p_company integer)
RETURNS text LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(
        (SELECT 'ویژگی انتخابی به گروه کالای «' || coalesce(g.NameGroup, '') || '» اختصاص داده شده است.'
           FROM Clr.Tbl_DefineGroupObjectSpec a
           LEFT JOIN Tbl_Clr_DefineGroupObject g ON g.Company = a.Company AND g.RecNo = a.RNGroup
          WHERE a.Company = c.Company AND a.RNSpecial = p_recno
          ORDER BY a.AutoNumber LIMIT 1),
        (SELECT 'ویژگی انتخابی در فرمول ویژگی «' || s.SpecialName || '» به کار رفته است.'
           FROM Clr.Tbl_NewDefineSpecial s
          WHERE s.Company = c.Company AND s.RecNo <> p_recno
            AND s.SpecialFormul ~ ('@SP' || p_recno || '(?![0-9])')
          ORDER BY s.RecNo LIMIT 1),
        (SELECT 'از ویژگی انتخابی در معرفی کالا استفاده شده است.'
           FROM Clr.Tbl_NewObjectSpecial v
          WHERE v.Company = c.Company AND v.RNSpecial = p_recno LIMIT 1),
        '')
      FROM (SELECT CASE WHEN Main.Fun_IsInstallationRole() THEN p_company ELSE Main.Fun_SessionCompany() END
                   AS Company) c
$$;
GRANT EXECUTE ON FUNCTION Clr.Fun_CheckForDeleteObjSpecial(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_CheckForDeleteObjSpecial IS
    'The reason a special may not be changed or deleted, or empty. Called by TForm_Clr_NewDefineSpecial and the delete trigger of Clr.Tbl_NewDefineSpecial.';
