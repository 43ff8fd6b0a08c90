-- The comprehensive report: every voucher line of a date range with each of its dimensions resolved to
-- code and name, written as the user's rows of Tbl_Acc_TempReportAccounts (replacing the user's previous
-- rows) in date order. Returns the number of rows written.
--
-- Lines of temporary, checked and final vouchers count, of every species but the classification
-- corrections (200); the opening voucher's (103) amounts go to VDebtor and VCreditor. The filter comes as
-- typed values: chosen vouchers (AdvertNo), states, species, a voucher-date range, a text the line's
-- description contains, debit and credit ranges, and the codes chosen of each chart level and dimension;
-- a null argument does not filter. The user comes from the session: lines of a branch the user may not
-- report on are left out, and the dimensions the user may not see of a Moein show empty (and cannot be
-- filtered on).
CREATE OR REPLACE FUNCTION Acc.Sp_ReportAccounts(
    p_company integer,
    p_begin_date varchar,
    p_end_date varchar,
    p_advert_nos integer[] DEFAULT NULL,
    p_states integer[] DEFAULT NULL,
    p_species integer[] DEFAULT NULL,
    p_document_from varchar DEFAULT NULL,
    p_document_to varchar DEFAULT NULL,
    p_des text DEFAULT NULL,
    p_debtor_from numeric DEFAULT NULL,
    p_debtor_to numeric DEFAULT NULL,
    p_creditor_from numeric DEFAULT NULL,
    p_creditor_to numeric DEFAULT NULL,
    p_groups varchar[] DEFAULT NULL,
    p_totals varchar[] DEFAULT NULL,
    p_moeins varchar[] DEFAULT NULL,
    p_formals varchar[] DEFAULT NULL,
    p_cost_centres varchar[] DEFAULT NULL,
    p_projects varchar[] DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_installer boolean := Main.Fun_IsInstallationRole();
    v_user integer := Main.Fun_SessionUserID(p_company);
    v_rows integer;
BEGIN
    IF NOT v_installer AND (p_company IS DISTINCT FROM Main.Fun_SessionCompany() OR v_user IS NULL) THEN
        RAISE EXCEPTION 'شما به اسناد این شرکت دسترسی ندارید.' USING ERRCODE = '42501';
    END IF;
    IF p_begin_date IS NULL OR p_end_date IS NULL THEN
        RAISE EXCEPTION 'بازه گزارش کامل نیست.' USING ERRCODE = '22023';
    END IF;

    DELETE FROM Tbl_Acc_TempReportAccounts t WHERE t.Company = p_company AND t.UserID = COALESCE(v_user, 0);

    WITH lines AS MATERIALIZED (
        SELECT h.DocumentDate, h.DocumentNo, h.FiscalYear, h.CodeDocumentSpecies, d.DRecNo, d.Row, d.Des,
               COALESCE(d.Debtor, 0) AS Debtor, COALESCE(d.Creditor, 0) AS Creditor,
               m.CodeMoein, m.NameMoein, t.NameTotal, g.NameGroup,
               f.RecNo AS RNFormal, f.CodeFormal, f.NameFormal,
               c.RecNo AS RNCostCenter, c.CodeCostCenter, c.NameCostCenter,
               p.RecNo AS RNProject, p.CodeProject, p.NameProject,
               v.RecNo AS RNValuta, v.CodeFormal AS CodeValuta, v.NameValuta,
               gf.RecNo AS RNGroupFormal, gf.Name AS NameGroupFormal,
               gc.RecNo AS RNGroupCost, gc.Name AS NameGroupCost,
               gp.RecNo AS RNGroupProject, gp.Name AS NameGroupProject,
               a.RecNo AS RNArm, a.NameArm,
               COALESCE(x.AccessView, 0) = 1 AS HideFormal,
               COALESCE(x.ViewCostCenter, 0) = 1 AS HideCostCenter,
               COALESCE(x.ViewProject, 0) = 1 AS HideProject
          FROM Tbl_Acc_HeadDocumentAccounting h
          JOIN Tbl_Acc_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
          JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
          JOIN Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal
          JOIN Tbl_Acc_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup
          LEFT JOIN View_Acc_ListFormal f ON f.Company = d.Company
                AND f.RecNo = COALESCE(d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility, d.RNAccountBank,
                                       d.RNCellar, d.RNAsset, d.RNCash, d.RNSaleGroupObject, d.RNSaleGroupCustomer)
          LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = d.Company AND c.RecNo = d.RNCostcenter
          LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = d.Company AND p.RecNo = d.RNProject
          LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = d.Company AND v.RecNo = d.RNValuta
          LEFT JOIN Tbl_Acc_DefineGroupFormal gf ON gf.Company = d.Company AND gf.RecNo = d.RNGroupFormal
          LEFT JOIN Tbl_Acc_DefineGroupFormal gc ON gc.Company = d.Company AND gc.RecNo = d.RNGroupCostFormal
          LEFT JOIN Tbl_Acc_DefineGroupFormal gp ON gp.Company = d.Company AND gp.RecNo = d.RNGroupProjectFormal
          LEFT JOIN Tbl_Main_DefineArm a ON a.Company = d.Company
                AND a.RecNo = COALESCE(NULLIF(d.DRNArm, 0), NULLIF(h.RNArm, 0))
          LEFT JOIN Tbl_Main_AccessDocumentAccounting x
                 ON NOT v_installer AND x.Company = d.Company AND x.UserID = v_user AND x.System = m.RecNo
         WHERE h.Company = p_company AND h.DocumentStateNo > 1 AND h.CodeDocumentSpecies IS DISTINCT FROM 200
           AND h.DocumentDate COLLATE "C" BETWEEN p_begin_date AND p_end_date
           AND (p_advert_nos IS NULL OR h.AdvertNo = ANY (p_advert_nos))
           AND (p_states IS NULL OR h.DocumentStateNo = ANY (p_states))
           AND (p_species IS NULL OR h.CodeDocumentSpecies = ANY (p_species))
           AND (p_document_from IS NULL OR h.DocumentDate COLLATE "C" >= p_document_from)
           AND (p_document_to IS NULL OR h.DocumentDate COLLATE "C" <= p_document_to)
           AND (p_des IS NULL OR strpos(lower(d.Des), lower(p_des)) > 0)
           AND (p_debtor_from IS NULL OR COALESCE(d.Debtor, 0) >= p_debtor_from)
           AND (p_debtor_to IS NULL OR COALESCE(d.Debtor, 0) <= p_debtor_to)
           AND (p_creditor_from IS NULL OR COALESCE(d.Creditor, 0) >= p_creditor_from)
           AND (p_creditor_to IS NULL OR COALESCE(d.Creditor, 0) <= p_creditor_to)
           AND (p_groups IS NULL OR g.CodeGroup = ANY (p_groups))
           AND (p_totals IS NULL OR t.CodeTotal = ANY (p_totals))
           AND (p_moeins IS NULL OR m.CodeMoein = ANY (p_moeins))
           -- A line of a branch counts only for users who may report on that branch.
           AND (v_installer OR COALESCE(NULLIF(d.DRNArm, 0), h.RNArm, 0) = 0
                OR COALESCE(NULLIF(d.DRNArm, 0), h.RNArm) IN (
                       SELECT r.RNArm FROM Tbl_Main_ArmUsers r
                        WHERE r.Company = p_company AND r.UserID = v_user AND r.AccessReport = 1))
    )
    INSERT INTO Tbl_Acc_TempReportAccounts (
        Company, UserID, Seq, Row, FiscalYear, CodeMoein, CodeFormal, CodeCostCenter, CodeProject, CodeValuta,
        NameGroup, NameTotal, NameMoein, NameFormal, NameCostCenter, NameProject, NameValuta,
        NameGroupFormal, NameGroupCostCenter, NameGroupProject,
        Debtor, Creditor, VDebtor, VCreditor, DebrisDebtor, DebrisCreditor,
        DateDetection, NameArm, NoDetection, Des)
    SELECT p_company, COALESCE(v_user, 0),
           row_number() OVER (ORDER BY l.DocumentDate COLLATE "C", l.DocumentNo, l.Row, l.DRecNo),
           l.Row, l.FiscalYear, l.CodeMoein,
           CASE WHEN l.HideFormal THEN '' ELSE l.CodeFormal END,
           CASE WHEN l.HideCostCenter THEN '' ELSE l.CodeCostCenter END,
           CASE WHEN l.HideProject THEN '' ELSE l.CodeProject END,
           l.CodeValuta, l.NameGroup, l.NameTotal, l.NameMoein,
           CASE WHEN l.HideFormal THEN '' WHEN l.RNFormal IS NULL THEN '(فاقد تفصیلی)' ELSE l.NameFormal END,
           CASE WHEN l.HideCostCenter THEN '' WHEN l.RNCostCenter IS NULL THEN '(فاقد مرکز مسئولیت)'
                ELSE l.NameCostCenter END,
           CASE WHEN l.HideProject THEN '' WHEN l.RNProject IS NULL THEN '(فاقد فعالیت)' ELSE l.NameProject END,
           CASE WHEN l.RNValuta IS NULL THEN '(فاقد ارز)' ELSE l.NameValuta END,
           CASE WHEN l.HideFormal THEN '' WHEN l.RNGroupFormal IS NULL THEN '(فاقد گروه تفصیلی)'
                ELSE l.NameGroupFormal END,
           CASE WHEN l.HideCostCenter THEN '' WHEN l.RNGroupCost IS NULL THEN '(فاقد گروه مرکز مسئولیت)'
                ELSE l.NameGroupCost END,
           CASE WHEN l.HideProject THEN '' WHEN l.RNGroupProject IS NULL THEN '(فاقد گروه فعالیت)'
                ELSE l.NameGroupProject END,
           o.Debtor, o.Creditor, o.VDebtor, o.VCreditor,
           greatest(o.VDebtor + o.Debtor - o.VCreditor - o.Creditor, 0),
           greatest(o.VCreditor + o.Creditor - o.VDebtor - o.Debtor, 0),
           l.DocumentDate, CASE WHEN l.RNArm IS NULL THEN '(فاقد شعبه)' ELSE l.NameArm END, l.DocumentNo, l.Des
      FROM lines l
     CROSS JOIN LATERAL (
           SELECT CASE WHEN l.CodeDocumentSpecies = 103 THEN 0 ELSE l.Debtor END AS Debtor,
                  CASE WHEN l.CodeDocumentSpecies = 103 THEN 0 ELSE l.Creditor END AS Creditor,
                  CASE WHEN l.CodeDocumentSpecies = 103 THEN l.Debtor ELSE 0 END AS VDebtor,
                  CASE WHEN l.CodeDocumentSpecies = 103 THEN l.Creditor ELSE 0 END AS VCreditor) o
     -- A dimension the user may not see cannot be filtered on either.
     WHERE (p_formals IS NULL OR NOT l.HideFormal AND l.CodeFormal = ANY (p_formals))
       AND (p_cost_centres IS NULL OR NOT l.HideCostCenter AND l.CodeCostCenter = ANY (p_cost_centres))
       AND (p_projects IS NULL OR NOT l.HideProject AND l.CodeProject = ANY (p_projects));
    GET DIAGNOSTICS v_rows = ROW_COUNT;
    RETURN v_rows;
END $$;
REVOKE ALL ON FUNCTION Acc.Sp_ReportAccounts FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.Sp_ReportAccounts TO tarvanel_user;
COMMENT ON FUNCTION Acc.Sp_ReportAccounts IS
    'The comprehensive report: every voucher line of a date range with its dimensions, written as the user''s rows of Tbl_Acc_TempReportAccounts. Called by the comprehensive report window.';
