-- Why a plaque change, rate and method change or internal transfer may no longer be changed or deleted,
-- null when nothing holds it: its voucher is issued, a later exit or change uses one of its assets (the
-- rate change excepted), or depreciation was calculated for one of them from its effective date on.
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_ChangeHeld(p_company integer, p_change integer)
RETURNS text LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(
        (SELECT 'برای رسید انتخابی سند حسابداری صادر شده است.' FROM Tbl_Ass_HeadModify m
          WHERE m.Company = p_company AND m.RecNo = p_change AND m.AdvertNo >= 1),
        (SELECT format('دارایی "%s" در عملیات بعدی استفاده شده است.', d.NameAsset)
           FROM Tbl_Ass_HeadModify m
           JOIN Tbl_Ass_DetailModify x ON x.Company = m.Company AND x.RefRecNo = m.RecNo
           JOIN Tbl_Ass_DetailAsset d ON d.Company = x.Company AND d.DRecNo = x.RNAsset
          WHERE m.Company = p_company AND m.RecNo = p_change AND m.IndexDocument <> 3541
            AND (EXISTS (SELECT 1 FROM Tbl_Ass_DetailExport x2 JOIN Tbl_Ass_HeadExport e2 ON e2.Company = x2.Company AND e2.RecNo = x2.RefRecNo
                          WHERE x2.Company = x.Company AND x2.RNAsset = x.RNAsset
                            AND (e2.OperativeDate, coalesce(e2.DayNo, 0)) > (m.OperativeDate, coalesce(m.DayNo, 0)))
                 OR EXISTS (SELECT 1 FROM Tbl_Ass_DetailModify x2 JOIN Tbl_Ass_HeadModify m2 ON m2.Company = x2.Company AND m2.RecNo = x2.RefRecNo
                             WHERE x2.Company = x.Company AND x2.RNAsset = x.RNAsset AND m2.RecNo <> m.RecNo
                               AND (m2.OperativeDate, coalesce(m2.DayNo, 0)) > (m.OperativeDate, coalesce(m.DayNo, 0))))
          ORDER BY x.RecNo LIMIT 1),
        (SELECT format('برای دارایی "%s" در تاریخ "%s" محاسبه استهلاک صورت گرفته است.', d.NameAsset, m.OperativeDate)
           FROM Tbl_Ass_HeadModify m
           JOIN Tbl_Ass_DetailModify x ON x.Company = m.Company AND x.RefRecNo = m.RecNo
           JOIN Tbl_Ass_DetailAsset d ON d.Company = x.Company AND d.DRecNo = x.RNAsset
          WHERE m.Company = p_company AND m.RecNo = p_change
            AND EXISTS (SELECT 1 FROM Tbl_Ass_CalcThread t JOIN Tbl_Ass_CalcAsset c ON c.Company = t.Company AND c.RNThread = t.RecNo
                         WHERE t.Company = x.Company AND t.RefAsset = x.RNAsset AND c.Ranking > 1 AND c.Date >= m.OperativeDate)
          ORDER BY x.RecNo LIMIT 1))
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_ChangeHeld(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_ChangeHeld IS
    'Why an asset change document may not change (voucher issued, a later operation, depreciation from its date on), null when free. Called by the change save and delete and their window.';
