-- Issues a ledger allocation as one voucher (code 115) and records it, in the caller's transaction: the
-- profit-and-loss balances of the user's selected giving units (p_state 0: cost centres, 1: activities of
-- the cost centre p_costcenter) on the selected accounts over the period are reversed, and their net is
-- spread over the user's receiving lines by their share ratios in whole rials, the last line taking what
-- the rounding left; the allocation row keeps the voucher's key and reference number.
-- Refusals: another company or user, or no right (483 cost centres, 479 activities, besides the posting's
-- own); a branch that is missing or not the user's (dbo.Fun_Cos_RequireVoucherArm); ratios that do not total 100 (a total of 0 included) "مجموع نسبت های تسهیم باید برابر 100 باشد!";
-- nothing to allocate "سند معتبری برای تسهیم موجود نمی باشد"; and the voucher service's refusals.
-- Vouchers of allocations of earlier periods of the year are not allocated again; allocations of one
-- company run one after another.
DROP FUNCTION IF EXISTS dbo.SP_Acc_CostSharingSendAndSaveDocument(integer, integer, varchar, varchar, varchar,
                                                                   varchar, text, integer, integer, integer,
                                                                   integer);
CREATE FUNCTION dbo.SP_Acc_CostSharingSendAndSaveDocument(
    p_company integer, p_userid integer, p_startfiscalyear varchar, p_endfiscalyear varchar, p_startdate varchar,
    p_enddate varchar, p_des text, p_costcenter integer, p_groupcostformal integer, p_state integer,
    p_arm integer)
RETURNS TABLE (RecNo integer, AccRecNo integer, AdvertNo integer, DocumentStateNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_costcenter integer := nullif(p_costcenter, 0);
    v_groupcost integer := nullif(p_groupcostformal, 0);
    v_groups boolean;
    v_cnt numeric;
    v_debit numeric;
    v_credit numeric;
    v_total numeric;
    v_shares numeric[];
    v_key integer;
    v_voucher record;
    v_lines jsonb;
    v_state integer;
BEGIN
    IF p_state IS NULL OR p_state NOT IN (0, 1) THEN
        RAISE EXCEPTION 'allocation kind % is not served here', p_state USING ERRCODE = 'feature_not_supported';
    END IF;
    PERFORM dbo.Fun_Cos_RequireRight(p_company, CASE p_state WHEN 0 THEN 483 ELSE 479 END);
    PERFORM dbo.Fun_Cos_RequireVoucherArm(p_company, p_arm);
    IF NOT Main.Fun_IsInstallationRole() AND p_userid IS DISTINCT FROM Main.Fun_SessionUserID(p_company) THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    -- One allocation of the company at a time: the next reads the balances after this one's voucher is
    -- committed, so two users never share the same balance twice.
    PERFORM pg_advisory_xact_lock(p_company, hashtext('dbo.tbl_acc_costportion'));
    v_groups := coalesce((SELECT s.ParticipateGroupFormalInOperations FROM Main.Tbl_SystemManager s
                           WHERE s.Company = p_company), 0) = 1;

    SELECT coalesce(sum(t.Cnt), 0) INTO v_cnt FROM dbo.Tbl_Acc_CostSharingIssueTemp t
     WHERE t.Company = p_company AND t.UserID = p_userid;
    IF v_cnt <> 100 THEN
        RAISE EXCEPTION 'مجموع نسبت های تسهیم باید برابر 100 باشد!' USING ERRCODE = 'check_violation';
    END IF;

    -- The giving balances, one row per account and dimensions of each giving unit, reversed.
    DROP TABLE IF EXISTS pg_temp.Tmp_Acc_SharingLines;
    CREATE TEMP TABLE Tmp_Acc_SharingLines ON COMMIT DROP AS
    WITH counted AS (
        SELECT f.AutoNumber AS Giver, d.RNMoein, d.RNCostcenter, d.RNProject, d.RNOther, d.RNPersona,
               d.RNCompany, d.RNCredibility, d.RNAccountBank, d.RNCash, d.RNCellar, d.RNAsset,
               d.RNSaleGroupObject, d.RNSaleGroupCustomer,
               CASE WHEN v_groups THEN d.RNGroupFormal END AS RNGroupFormal,
               CASE WHEN v_groups THEN d.RNGroupCostFormal END AS RNGroupCostFormal,
               CASE WHEN v_groups THEN d.RNGroupProjectFormal END AS RNGroupProjectFormal,
               coalesce(d.Debtor, 0) AS Debtor, coalesce(d.Creditor, 0) AS Creditor
          FROM dbo.Tbl_Acc_CostSharingFormalsTemp f
          JOIN dbo.Tbl_Acc_DetailDocumentAccounting d ON d.Company = p_company
               AND ((p_state = 0 AND d.RNCostcenter = f.RNFormal)
                    OR (p_state = 1 AND d.RNProject = f.RNFormal AND d.RNCostcenter = v_costcenter))
          JOIN dbo.Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
          JOIN dbo.Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
          JOIN dbo.Tbl_Acc_DefineTotal k ON k.Company = m.Company AND k.RecNo = m.RefTotal
          JOIN dbo.Tbl_Acc_DefineGroup g ON g.Company = k.Company AND g.RecNo = k.RefGroup
         WHERE f.Company = p_company AND f.UserID = p_userid AND f.IsSelected = 1
           AND g.TypeAccount = 1 AND h.CodeDocumentSpecies <> 200 AND h.DocumentStateNo <> 1
           AND h.FiscalYear = p_startfiscalyear AND h.DocumentDate BETWEEN p_startdate AND p_enddate
           AND EXISTS (SELECT 1 FROM dbo.Tbl_Acc_CostSharingMoeinsTemp s
                        WHERE s.Company = p_company AND s.UserID = p_userid AND s.IsSelected = 1
                          AND s.RNMoein = d.RNMoein)
           AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Acc_CostPortion c
                            WHERE c.Company = p_company AND c.RefAccounting = h.RecNo
                              AND c.SDate >= p_startfiscalyear AND c.EDate <= p_endfiscalyear
                              AND c.EDate < p_startdate)),
    grouped AS (
        SELECT Giver, RNMoein, RNCostcenter, RNProject, RNOther, RNPersona, RNCompany, RNCredibility,
               RNAccountBank, RNCash, RNCellar, RNAsset, RNSaleGroupObject, RNSaleGroupCustomer,
               max(RNGroupFormal) AS RNGroupFormal, max(RNGroupCostFormal) AS RNGroupCostFormal,
               max(RNGroupProjectFormal) AS RNGroupProjectFormal, sum(Debtor) - sum(Creditor) AS Net
          FROM counted
         GROUP BY Giver, RNMoein, RNCostcenter, RNProject, RNOther, RNPersona, RNCompany, RNCredibility,
                  RNAccountBank, RNCash, RNCellar, RNAsset, RNSaleGroupObject, RNSaleGroupCustomer,
                  CASE WHEN v_groups THEN RNGroupFormal END, CASE WHEN v_groups THEN RNGroupCostFormal END,
                  CASE WHEN v_groups THEN RNGroupProjectFormal END)
    SELECT row_number() OVER (ORDER BY Giver, RNMoein, RNCostcenter, RNProject)::integer AS Ordinal, *,
           CASE WHEN Net < 0 THEN -Net ELSE 0 END AS Debtor, CASE WHEN Net > 0 THEN Net ELSE 0 END AS Creditor
      FROM grouped
     WHERE Net <> 0 AND (p_state = 1 OR Net > 0);

    SELECT coalesce(sum(s.Debtor), 0), coalesce(sum(s.Creditor), 0) INTO v_debit, v_credit
      FROM pg_temp.Tmp_Acc_SharingLines s;
    IF v_debit = v_credit THEN
        RAISE EXCEPTION 'سند معتبری برای تسهیم موجود نمی باشد' USING ERRCODE = 'no_data_found';
    END IF;
    v_total := abs(v_debit - v_credit);

    SELECT dbo.Fun_Cos_SpreadByShares(v_total, array_agg(t.Cnt ORDER BY t.AutoNumber), 0) INTO v_shares
      FROM dbo.Tbl_Acc_CostSharingIssueTemp t
     WHERE t.Company = p_company AND t.UserID = p_userid;

    v_key := Main.Fun_TakeKeysByBlock(p_company, 'dbo', 'Tbl_Acc_CostPortion');

    -- The voucher: the reversed giving balances, then one line per receiving line, on the other side.
    WITH receiving AS (
        SELECT t.*, row_number() OVER (ORDER BY t.AutoNumber)::integer AS Line
          FROM dbo.Tbl_Acc_CostSharingIssueTemp t
         WHERE t.Company = p_company AND t.UserID = p_userid),
    lines AS (
        SELECT s.Ordinal, s.RNMoein, s.RNCostcenter, s.RNProject, s.RNOther, s.RNPersona, s.RNCompany,
               s.RNCredibility, s.RNAccountBank, s.RNCash, s.RNCellar, s.RNAsset, s.RNSaleGroupObject,
               s.RNSaleGroupCustomer, s.RNGroupFormal, s.RNGroupCostFormal, s.RNGroupProjectFormal,
               s.Debtor, s.Creditor, 'سند تسهیم'::text AS Des
          FROM pg_temp.Tmp_Acc_SharingLines s
        UNION ALL
        SELECT 1000000 + r.Line, r.RNMoein,
               CASE WHEN p_state = 0 THEN r.ProjectOrCostCenterRecNo ELSE r.RNCostCenter END,
               CASE WHEN p_state = 0 THEN r.RNProject ELSE r.ProjectOrCostCenterRecNo END,
               r.RNOther, r.RNPersona, r.RNCompany, r.RNCredibility, NULL::integer, r.RNCash, NULL::integer,
               r.RNAsset, r.RNSaleGroupObject, r.RNSaleGroupCustomer,
               CASE WHEN v_groups THEN r.RNGroupFormal END,
               CASE WHEN v_groups THEN CASE WHEN p_state = 0 THEN r.ProjectOrCostCenterRNGroupFromal
                                            ELSE r.RNGroupCostFormal END END,
               CASE WHEN v_groups THEN CASE WHEN p_state = 0 THEN r.RNGroupProjectFormal
                                            ELSE r.ProjectOrCostCenterRNGroupFromal END END,
               CASE WHEN v_debit < v_credit THEN v_shares[r.Line] ELSE 0 END,
               CASE WHEN v_debit > v_credit THEN v_shares[r.Line] ELSE 0 END, p_des
          FROM receiving r)
    SELECT jsonb_agg(jsonb_build_object(
               'Ordinal', l.Ordinal, 'RNMoein', l.RNMoein, 'RNCostcenter', l.RNCostcenter, 'RNProject', l.RNProject,
               'RNOther', l.RNOther, 'RNPersona', l.RNPersona, 'RNCompany', l.RNCompany,
               'RNCredibility', l.RNCredibility, 'RNAccountBank', l.RNAccountBank, 'RNCash', l.RNCash,
               'RNCellar', l.RNCellar, 'RNAsset', l.RNAsset, 'RNSaleGroupObject', l.RNSaleGroupObject,
               'RNSaleGroupCustomer', l.RNSaleGroupCustomer, 'RNGroupFormal', l.RNGroupFormal,
               'RNGroupCostFormal', l.RNGroupCostFormal, 'RNGroupProjectFormal', l.RNGroupProjectFormal,
               'Debtor', l.Debtor, 'Creditor', l.Creditor, 'Des', l.Des) ORDER BY l.Ordinal)
      INTO v_lines FROM lines l;

    SELECT v.RecNo, v.AdvertNo INTO v_voucher
      FROM Acc.SP_SendAndSaveDocument(p_company, p_startfiscalyear, p_enddate, p_userid, 115, 0, 0,
                                      coalesce(p_arm, 0), p_des, 1,
                                      jsonb_build_array(jsonb_build_object('RecNo', v_key, 'Kind', p_state)),
                                      v_lines) v;
    SELECT h.DocumentStateNo INTO v_state FROM dbo.Tbl_Acc_HeadDocumentAccounting h
     WHERE h.Company = p_company AND h.RecNo = v_voucher.RecNo;

    INSERT INTO dbo.Tbl_Acc_CostPortion (RecNo, Company, RefAccounting, AdvertNo, StatePortion, RNCostCenter,
                                         RNGroupCostFormal, SDate, EDate, Des)
    VALUES (v_key, p_company, v_voucher.RecNo, v_voucher.AdvertNo, p_state, v_costcenter, v_groupcost,
            p_startdate, p_enddate, p_des);
    INSERT INTO dbo.Tbl_Acc_DetailCostPortion
        (Company, RefRecNo, Code, RNMoein, ProjectOrCostCenterRecNo, ProjectOrCostCenterRNGroupFromal,
         RNGroupFormal, RNOther, RNPersona, RNCompany, RNCredibility, RNCash, RNAsset,
         RNSaleGroupObject, RNSaleGroupCustomer, RNCostCenter, RNGroupCostFormal, RNProject,
         RNGroupProjectFormal, RecPortion, Cnt, Value)
    SELECT p_company, v_key, r.Line, r.RNMoein, r.ProjectOrCostCenterRecNo, r.ProjectOrCostCenterRNGroupFromal,
           r.RNGroupFormal, r.RNOther, r.RNPersona, r.RNCompany, r.RNCredibility, r.RNCash, r.RNAsset, r.RNSaleGroupObject, r.RNSaleGroupCustomer, r.RNCostCenter,
           r.RNGroupCostFormal, r.RNProject, r.RNGroupProjectFormal, nullif(r.RecNoPortion, 0), r.Cnt,
           v_shares[r.Line]
      FROM (SELECT t.*, row_number() OVER (ORDER BY t.AutoNumber)::integer AS Line
              FROM dbo.Tbl_Acc_CostSharingIssueTemp t
             WHERE t.Company = p_company AND t.UserID = p_userid) r;
    INSERT INTO dbo.Tbl_Acc_CostSharingFormals (Company, RefRecNo, RNFormal, RNGroupFormal)
    SELECT DISTINCT ON (f.RNFormal) p_company, v_key, f.RNFormal, f.RNGroupFormal
      FROM dbo.Tbl_Acc_CostSharingFormalsTemp f
     WHERE f.Company = p_company AND f.UserID = p_userid AND f.IsSelected = 1;
    INSERT INTO dbo.Tbl_Acc_CostSharingMoeins (Company, RefRecNo, RNMoein)
    SELECT DISTINCT p_company, v_key, s.RNMoein
      FROM dbo.Tbl_Acc_CostSharingMoeinsTemp s
     WHERE s.Company = p_company AND s.UserID = p_userid AND s.IsSelected = 1;

    RETURN QUERY SELECT v_key, v_voucher.RecNo, v_voucher.AdvertNo, v_state;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_CostSharingSendAndSaveDocument(integer, integer, varchar, varchar, varchar,
                                                                  varchar, text, integer, integer, integer,
                                                                  integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_CostSharingSendAndSaveDocument(integer, integer, varchar, varchar, varchar,
                                                                     varchar, text, integer, integer, integer,
                                                                     integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Acc_CostSharingSendAndSaveDocument IS
    'Issues a ledger allocation''s voucher (code 115) and records the allocation with its reference. Called by TForm_Acc_CostPortion.';
