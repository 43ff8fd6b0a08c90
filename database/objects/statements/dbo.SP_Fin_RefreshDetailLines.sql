-- A booklet's detail-line refresh: every account formula line of its value boxes on a Moein alone (an empty
-- detail code) gets, as further lines of the same box and sign, the detail accounts the vouchers have used
-- on that Moein up to the end of the box's year (the booklet's end date for its own year, the comparison
-- year's end for comparison boxes), notes left out. A detail account already standing in a line of the
-- booklet's boxes of the same year is not added again, and when two boxes of a year have a line on the same
-- Moein the detail accounts go to the box whose line comes first (by general and Moein code, then key), so a
-- second run adds nothing. Details the user may not see (dbo.Fun_Acc_PerusalMoeins) are not listed. One
-- statement, with the caller's rights (the formula lines' table right). Returns the count of lines added.
CREATE OR REPLACE FUNCTION dbo.SP_Fin_RefreshDetailLines(p_report integer)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer;
    v_user integer;
    v_end varchar;
    v_compare_end varchar;
    v_added integer;
BEGIN
    SELECT r.CompanyID, to_char(r.CurrentEndDate, 'FM0000/00/00'), p.EndFiscalYear
      INTO v_company, v_end, v_compare_end
      FROM Fin_Reports r
      LEFT JOIN Tbl_Main_DefineFiscalYear p ON p.RecNo = r.PreviousFiscalYear_RecNo AND p.Company = r.CompanyID
     WHERE r.ReportID = p_report;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'گزارشی تعریف نشده است' USING ERRCODE = 'no_data_found';
    END IF;
    v_user := CASE WHEN Main.Fun_IsInstallationRole() THEN NULL
                   ELSE COALESCE(Main.Fun_SessionUserID(v_company), -1) END;
    WITH lines AS (
        SELECT l.CalcID, l.ComponentID, l.CodeTotal, l.CodeMoein, COALESCE(l.CodeFormal, '') AS CodeFormal,
               l.Add_Minus, c.IsCompareYear
          FROM Fin_Calculation l
          JOIN Fin_Components c ON c.ComponentID = l.ComponentID
          JOIN Fin_Pages p ON p.PageID = c.PageID
         WHERE p.ReportID = p_report
    ),
    -- The first line of each year and Moein without a detail code takes that Moein's detail accounts.
    takers AS (
        SELECT DISTINCT ON (l.IsCompareYear, l.CodeMoein) l.*, m.RecNo AS RNMoein,
               CASE WHEN l.IsCompareYear = 1 THEN v_compare_end ELSE v_end END AS EndDate
          FROM lines l
          JOIN Fun_Acc_PerusalMoeins(v_company, v_user, 'Formal', NULL, NULL, NULL, NULL, NULL, NULL, true, true, true,
                                     false) m ON m.CodeMoein = l.CodeMoein
         WHERE l.CodeFormal = '' AND l.CodeMoein <> ''
         ORDER BY l.IsCompareYear, l.CodeMoein, l.CodeTotal, l.CalcID
    ),
    used AS (
        SELECT DISTINCT t.CalcID, f.CodeFormal
          FROM takers t
          JOIN Tbl_Acc_DetailDocumentAccounting d ON d.Company = v_company AND d.RNMoein = t.RNMoein
          JOIN Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
          CROSS JOIN LATERAL Acc.Fun_Acc_AccountDetails(d.RNOther, d.RNPersona, d.RNCompany, NULL, NULL,
                                                        d.RNCredibility, d.RNAccountBank, d.RNCellar, d.RNAsset,
                                                        d.RNCash, d.RNSaleGroupObject, d.RNSaleGroupCustomer) a
          JOIN View_Acc_ListFormal f ON f.Company = v_company AND f.RecNo = a.RNDetail
         WHERE h.DocumentStateNo <> 1 AND t.EndDate IS NOT NULL AND h.DocumentDate <= t.EndDate
    )
    INSERT INTO Fin_Calculation (Company, ComponentID, CodeTotal, CodeMoein, CodeFormal, Add_Minus)
    SELECT v_company, t.ComponentID, t.CodeTotal, t.CodeMoein, u.CodeFormal, t.Add_Minus
      FROM used u JOIN takers t ON t.CalcID = u.CalcID
     WHERE NOT EXISTS (SELECT 1 FROM lines x
                        WHERE x.IsCompareYear = t.IsCompareYear AND x.CodeTotal = t.CodeTotal
                          AND x.CodeMoein = t.CodeMoein AND x.CodeFormal = u.CodeFormal)
     ORDER BY t.CodeTotal, t.CodeMoein, u.CodeFormal;
    GET DIAGNOSTICS v_added = ROW_COUNT;
    RETURN v_added;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fin_RefreshDetailLines(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fin_RefreshDetailLines(integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Fin_RefreshDetailLines IS
    'Adds to a booklet''s Moein formula lines the detail accounts used on them up to the year''s end; returns the lines added. Called by the booklet list''s refresh (F5).';
