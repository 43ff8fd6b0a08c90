-- The Moein accounts whose lines in a year (species 200 aside) do not fit the detail levels the Moein asks
-- for: one row per Moein and fault. p_rnarm limits the lines to a branch (0: the lines without one). No
-- rows: every line fits. The closing voucher of a year is issued only then.
DROP FUNCTION IF EXISTS Acc.SP_CheckMoeinAndRelations(integer, integer, varchar, integer);
CREATE FUNCTION Acc.SP_CheckMoeinAndRelations(p_company integer, p_userid integer, p_fiscalyear varchar,
                                              p_rnarm integer)
RETURNS TABLE (CodeMoein varchar, NameMoein varchar, Des text)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH lines AS (
        SELECT m.CodeMoein, m.NameMoein, m.Formal,
               ARRAY[d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility, d.RNAccountBank, d.RNCellar,
                     d.RNAsset, d.RNCash, d.RNSaleGroupObject, d.RNSaleGroupCustomer] AS Details,
               coalesce(d.RNCostcenter, 0) <> 0 AS HasCostCenter, coalesce(d.RNProject, 0) <> 0 AS HasProject,
               coalesce(d.RNValuta, 0) <> 0 AS HasValuta
          FROM Tbl_Acc_HeadDocumentAccounting h
          JOIN Tbl_Acc_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
          JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
         WHERE h.Company = p_company AND h.FiscalYear = p_fiscalyear
           AND h.CodeDocumentSpecies IS DISTINCT FROM 200
           AND coalesce(d.DRNArm, h.RNArm, 0) = coalesce(p_rnarm, 0)),
    kinds AS (SELECT ARRAY[1, 2, 3, 6, 7, 9, 10, 11, 12, 13] AS k),
    faults AS (
        SELECT l.CodeMoein, l.NameMoein, f.Des
          FROM lines l CROSS JOIN kinds
         CROSS JOIN LATERAL (
               SELECT 'کد تفضیلی وارد نشده است' AS Des
                WHERE EXISTS (SELECT 1 FROM unnest(kinds.k) x WHERE strpos(l.Formal, '{' || x || '}') > 0)
                  AND NOT EXISTS (SELECT 1 FROM unnest(l.Details) v WHERE coalesce(v, 0) <> 0)
               UNION ALL
               SELECT 'کد تفضیلی از سطحی است که معین ندارد'
                WHERE EXISTS (SELECT 1 FROM unnest(l.Details, kinds.k) AS u(v, x)
                               WHERE coalesce(u.v, 0) <> 0 AND strpos(l.Formal, '{' || u.x || '}') = 0)
               UNION ALL
               SELECT CASE WHEN l.HasCostCenter THEN 'مرکز مسئولیت دارد اما معین آن را ندارد'
                           ELSE 'کد مرکز مسئولیت وارد نشده است' END
                WHERE l.HasCostCenter <> (strpos(l.Formal, '{4}') > 0)
               UNION ALL
               SELECT CASE WHEN l.HasProject THEN 'فعالیت دارد اما معین آن را ندارد'
                           ELSE 'کد فعالیت وارد نشده است' END
                WHERE l.HasProject <> (strpos(l.Formal, '{5}') > 0)
               UNION ALL
               SELECT CASE WHEN l.HasValuta THEN 'ارز دارد اما معین آن را ندارد' ELSE 'کد ارز وارد نشده است' END
                WHERE l.HasValuta <> (strpos(l.Formal, '{8}') > 0)) f)
    SELECT DISTINCT f.CodeMoein, f.NameMoein, f.Des FROM faults f ORDER BY f.CodeMoein, f.Des
$$;

REVOKE ALL ON FUNCTION Acc.SP_CheckMoeinAndRelations(integer, integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.SP_CheckMoeinAndRelations(integer, integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION Acc.SP_CheckMoeinAndRelations IS
    'The Moein accounts whose lines of a year and branch break their detail levels, with the fault; checked before the closing voucher.';
