-- The rows of decree prints: for each decree or draft given ([{personelcode, fiatcode}]) its header, the
-- print's personnel-file values (Fun_Fee_PrintFiatPerson) and one row per stored item amount, in the order
-- given, then by item. Read as the caller: the total is the sum of the item amounts the caller may read
-- (the stored SumFiats is not granted to users).
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_PrintFiatRows(p_company integer, p_draft boolean, p_fiats jsonb)
RETURNS TABLE (PersonelCode varchar, PersonelName text, NationalCode varchar, FiatCode integer,
               ExportDate varchar, ExecuteDate varchar, ExpDate varchar, EmployeeName varchar,
               NameInsurance varchar, UnitName varchar, PostName varchar, FiatName text, Description text,
               SumFiats numeric, SumNones numeric, PoorPlacePercent numeric, FarsiBehoof varchar,
               Amount numeric, Extra jsonb)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT f.PersonelCode, btrim(coalesce(a.NamePersona, '') || ' ' || coalesce(a.FamilyPersona, '')),
           p.NationalCode, f.FiatCode, f.ExportDate, f.ExecuteDate, f.EXPDate, e.EmployeeName, ins.NameInsurance,
           u.Name, s.Name, f.FiatName, f.Description, f.SumFiats, f.SumNones, f.PoorPlacePercent, m.FarsiBehoof,
           i.Amount, dbo.Fun_Fee_PrintFiatPerson(p_company, p_draft, f.PersonelCode, f.FiatCode, f.ExecuteDate)
      FROM ROWS FROM (jsonb_to_recordset(coalesce(p_fiats, '[]')) AS (personelcode varchar, fiatcode integer))
           WITH ORDINALITY AS g(personelcode, fiatcode, n)
      JOIN (SELECT x.Company, x.PersonelCode, x.FiatCode, x.ExportDate, x.ExecuteDate, x.EXPDate, x.EmployeeCode,
                   x.CodeInsurance, x.UnitCode, x.PostCode, x.FiatName, x.Description,
                   coalesce((SELECT sum(y.Amount) FROM Tbl_Fee_FiatItems y WHERE y.Company = x.Company
                              AND y.PersonelCode = x.PersonelCode AND y.FiatCode = x.FiatCode), 0) AS SumFiats,
                   x.SumNones, x.PoorPlacePercent, false AS Draft
              FROM Tbl_Fee_FiatMaster x WHERE x.Company = p_company AND NOT p_draft
            UNION ALL
            SELECT x.Company, x.PersonelCode, x.FiatCode, x.ExportDate, x.ExecuteDate, x.EXPDate, x.EmployeeCode,
                   x.CodeInsurance, x.UnitCode, x.PostCode, x.FiatName, x.Description,
                   coalesce((SELECT sum(y.Amount) FROM Tbl_Fee_TempFiatItems y WHERE y.Company = x.Company
                              AND y.PersonelCode = x.PersonelCode AND y.FiatCode = x.FiatCode), 0), x.SumNones,
                   x.PoorPlacePercent, true
              FROM Tbl_Fee_TempFiatMaster x WHERE x.Company = p_company AND p_draft) f
        ON f.PersonelCode = g.personelcode AND f.FiatCode = g.fiatcode
      JOIN Tbl_Fee_DefinePersonel p ON p.Company = f.Company AND p.PersonelCode = f.PersonelCode
      JOIN Tbl_Acc_DefinePersona a ON a.Company = p.Company AND a.RecNo = p.RNFormal
      LEFT JOIN Tbl_Fee_DefineEmployeeType e ON e.Company = f.Company AND e.EmployeeCode = f.EmployeeCode
      LEFT JOIN Tbl_Fee_DefineInsurance ins ON ins.Company = f.Company AND ins.CodeInsurance = f.CodeInsurance
      LEFT JOIN Tbl_Fee_Organization u ON u.Company = f.Company AND u.Parent = f.UnitCode
      LEFT JOIN Tbl_Fee_Organization s ON s.Company = f.Company AND s.Parent = f.PostCode
      LEFT JOIN (SELECT y.Company, y.PersonelCode, y.FiatCode, y.ItemName, y.Amount, false AS Draft
                   FROM Tbl_Fee_FiatItems y WHERE y.Company = p_company AND NOT p_draft
                 UNION ALL
                 SELECT y.Company, y.PersonelCode, y.FiatCode, y.ItemName, y.Amount, true
                   FROM Tbl_Fee_TempFiatItems y WHERE y.Company = p_company AND p_draft) i
        ON i.PersonelCode = f.PersonelCode AND i.FiatCode = f.FiatCode
      LEFT JOIN Tbl_Fee_BehoofMaster m ON m.Company = f.Company AND 'P' || m.BehoofCode = i.ItemName
     ORDER BY g.n, m.BehoofCode
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_PrintFiatRows(integer, boolean, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PrintFiatRows(integer, boolean, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PrintFiatRows IS
    'The rows of the decree, contract and group prints. Read by the decree list.';
