-- Issues an automatic allocation as one voucher (code 115) and records it, in the caller's transaction
-- (right 7179): for each of the user's mapping rows with both accounts, the giving cost centre's debit
-- balance on the giving account between the dates (accounts whose group is of the account kind; notes,
-- opening vouchers and allocation vouchers of earlier periods of the year left out) is reversed, activity
-- by activity it was booked on, and spread over the ticked activities by their driver values, whole rials with the rest on the last
-- activity, as debits of the receiving account on the centre and the activity. The allocation row keeps
-- the voucher's key and reference, its lines each activity's value and percentage.
-- Refusals: another company or user, no right, a branch that is missing or not the user's
-- (dbo.Fun_Cos_RequireVoucherArm), not code 115, no activity ticked "فعالیت مورد نظر را
-- مشخص کنيد.", driver values of the ticked activities totalling 0 "مجموع مقادیر محرک فعالیت های انتخابی
-- صفر است", nothing to allocate "سند معتبری برای تسهیم موجود نمی باشد", and the voucher service's
-- refusals. Allocations of one company run one after another (the ledger allocation's lock).
DROP FUNCTION IF EXISTS Acc.SP_SaveDocumentPortion(integer, integer, varchar, varchar, varchar, varchar, varchar,
                                                   integer, integer, integer, integer, integer, integer, integer,
                                                   text);
CREATE FUNCTION Acc.SP_SaveDocumentPortion(
    p_company integer, p_userid integer, p_fiscalyear varchar, p_startdate varchar, p_enddate varchar,
    p_documentdate varchar, p_costcenter varchar, p_issuant integer, p_species integer, p_portion integer,
    p_typeportion integer, p_period integer, p_typeaccount integer, p_arm integer, p_des text)
RETURNS TABLE (RecNo integer, AdvertNo integer, DocumentStateNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_centre record;
    v_weight numeric;
    v_key integer;
    v_lines jsonb := '[]';
    v_type record;
    v_shares numeric[];
    v_voucher record;
    v_state integer;
    v_ordinal integer := 0;
    v_groups boolean;
    v_net numeric;
BEGIN
    PERFORM dbo.Fun_Cos_RequireRight(p_company, 7179);
    PERFORM dbo.Fun_Cos_RequireVoucherArm(p_company, p_arm);
    IF NOT Main.Fun_IsInstallationRole() AND (p_userid IS DISTINCT FROM Main.Fun_SessionUserID(p_company)
                                              OR p_issuant IS DISTINCT FROM p_userid) THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_species IS DISTINCT FROM 115 THEN
        RAISE EXCEPTION 'voucher species % is not an allocation', p_species USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM pg_advisory_xact_lock(p_company, hashtext('dbo.tbl_acc_costportion'));
    SELECT c.RecNo, c.RNGroupFormal INTO v_centre FROM dbo.Tbl_Acc_DefineCostCenter c
     WHERE c.Company = p_company AND c.CodeCostCenter = p_costcenter AND c.Active = 1;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'مرکز مسئولیت را وارد کنید.' USING ERRCODE = 'no_data_found';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Acc_AutoSharingProjectsTemp a
                    WHERE a.Company = p_company AND a.UserID = p_userid AND a.IsSelected = 1) THEN
        RAISE EXCEPTION 'فعالیت مورد نظر را مشخص کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT sum(a.Value) INTO v_weight FROM dbo.Tbl_Acc_AutoSharingProjectsTemp a
     WHERE a.Company = p_company AND a.UserID = p_userid AND a.IsSelected = 1;
    IF coalesce(v_weight, 0) = 0 THEN
        RAISE EXCEPTION 'مجموع مقادیر محرک فعالیت های انتخابی صفر است' USING ERRCODE = 'check_violation';
    END IF;
    v_groups := coalesce((SELECT s.ParticipateGroupFormalInOperations FROM Main.Tbl_SystemManager s
                           WHERE s.Company = p_company), 0) = 1;

    FOR v_type IN
        SELECT t.AutoNumber, t.RNMoeinGive, t.RNMoein
          FROM dbo.Tbl_Acc_AutoSharingMoeinsTemp t
         WHERE t.Company = p_company AND t.UserID = p_userid AND t.RNMoeinGive IS NOT NULL
           AND t.RNMoein IS NOT NULL
         ORDER BY t.AutoNumber
    LOOP
        -- The centre's balance on the giving account, per activity it was booked on (the account may ask
        -- for one), each reversed.
        DROP TABLE IF EXISTS pg_temp.Tmp_Acc_AutoGiving;
        CREATE TEMP TABLE Tmp_Acc_AutoGiving ON COMMIT DROP AS
        SELECT d.RNProject, max(d.RNGroupProjectFormal) AS RNGroupProjectFormal,
               round(sum(coalesce(d.Debtor, 0) - coalesce(d.Creditor, 0)), 0) AS Net
          FROM dbo.Tbl_Acc_DetailDocumentAccounting d
          JOIN dbo.Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
          JOIN dbo.Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
          JOIN dbo.Tbl_Acc_DefineTotal k ON k.Company = m.Company AND k.RecNo = m.RefTotal
          JOIN dbo.Tbl_Acc_DefineGroup g ON g.Company = k.Company AND g.RecNo = k.RefGroup
         WHERE d.Company = p_company AND d.RNMoein = v_type.RNMoeinGive AND d.RNCostcenter = v_centre.RecNo
           AND g.TypeAccount = p_typeaccount AND h.CodeDocumentSpecies <> 200 AND h.DocumentStateNo <> 1
           AND h.FiscalYear = p_fiscalyear AND h.DocumentDate BETWEEN p_startdate AND p_enddate
           AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Acc_CostPortion c
                            WHERE c.Company = p_company AND c.RefAccounting = h.RecNo AND c.EDate < p_startdate)
         GROUP BY d.RNProject;
        SELECT coalesce(sum(g.Net), 0) INTO v_net FROM pg_temp.Tmp_Acc_AutoGiving g;
        CONTINUE WHEN v_net <= 0;
        SELECT dbo.Fun_Cos_SpreadByShares(v_net, array_agg(a.Value ORDER BY a.AutoNumber), 0) INTO v_shares
          FROM dbo.Tbl_Acc_AutoSharingProjectsTemp a
         WHERE a.Company = p_company AND a.UserID = p_userid AND a.IsSelected = 1;
        SELECT v_lines || coalesce(jsonb_agg(jsonb_build_object(
                   'Ordinal', v_ordinal + g.Line, 'RNMoein', v_type.RNMoeinGive, 'RNCostcenter', v_centre.RecNo,
                   'RNProject', g.RNProject,
                   'RNGroupCostFormal', CASE WHEN v_groups THEN v_centre.RNGroupFormal END,
                   'RNGroupProjectFormal', CASE WHEN v_groups THEN g.RNGroupProjectFormal END,
                   'Debtor', CASE WHEN g.Net < 0 THEN -g.Net ELSE 0 END,
                   'Creditor', CASE WHEN g.Net > 0 THEN g.Net ELSE 0 END, 'Des', 'سند تسهیم') ORDER BY g.Line), '[]')
          INTO v_lines
          FROM (SELECT x.*, row_number() OVER (ORDER BY x.RNProject NULLS FIRST)::integer AS Line
                  FROM pg_temp.Tmp_Acc_AutoGiving x WHERE x.Net <> 0) g;
        v_ordinal := v_ordinal + 500;
        SELECT v_lines || coalesce(jsonb_agg(jsonb_build_object(
                   'Ordinal', v_ordinal + a.Line, 'RNMoein', v_type.RNMoein, 'RNCostcenter', v_centre.RecNo,
                   'RNProject', a.RNProject,
                   'RNGroupCostFormal', CASE WHEN v_groups THEN v_centre.RNGroupFormal END,
                   'RNGroupProjectFormal', CASE WHEN v_groups THEN a.RNGroupProjectFormal END,
                   'Debtor', v_shares[a.Line], 'Creditor', 0, 'Des', p_des) ORDER BY a.Line), '[]')
          INTO v_lines
          FROM (SELECT x.*, row_number() OVER (ORDER BY x.AutoNumber)::integer AS Line
                  FROM dbo.Tbl_Acc_AutoSharingProjectsTemp x
                 WHERE x.Company = p_company AND x.UserID = p_userid AND x.IsSelected = 1) a;
        v_ordinal := v_ordinal + 500;
    END LOOP;
    IF jsonb_array_length(v_lines) = 0 THEN
        RAISE EXCEPTION 'سند معتبری برای تسهیم موجود نمی باشد' USING ERRCODE = 'no_data_found';
    END IF;

    v_key := Main.Fun_TakeKeysByBlock(p_company, 'dbo', 'Tbl_Acc_CostPortion');
    SELECT v.RecNo, v.AdvertNo INTO v_voucher
      FROM Acc.SP_SendAndSaveDocument(p_company, p_fiscalyear, p_documentdate, p_userid, 115, 0, 0,
                                      coalesce(p_arm, 0), p_des, 1,
                                      jsonb_build_array(jsonb_build_object('RecNo', v_key, 'Kind', 2)),
                                      v_lines) v;
    SELECT h.DocumentStateNo INTO v_state FROM dbo.Tbl_Acc_HeadDocumentAccounting h
     WHERE h.Company = p_company AND h.RecNo = v_voucher.RecNo;

    INSERT INTO dbo.Tbl_Acc_CostPortion (RecNo, Company, RefAccounting, AdvertNo, StatePortion, RNCostCenter,
                                         RNGroupCostFormal, SDate, EDate, Des, Automatic, RNPeriod, RNPortion,
                                         TypeAccount)
    VALUES (v_key, p_company, v_voucher.RecNo, v_voucher.AdvertNo, 1, v_centre.RecNo, v_centre.RNGroupFormal,
            p_startdate, p_enddate, p_des, true, nullif(p_period, 0), nullif(p_portion, 0), p_typeaccount);
    INSERT INTO dbo.Tbl_Acc_DetailCostPortion (Company, RefRecNo, Code, RNMoein, ProjectOrCostCenterRecNo,
                                               RNCostCenter, RNProject, RNGroupProjectFormal, RecPortion, Cnt,
                                               Value)
    SELECT p_company, v_key, row_number() OVER (ORDER BY t.AutoNumber, a.AutoNumber)::integer, t.RNMoein,
           a.RNProject, v_centre.RecNo, a.RNProject, a.RNGroupProjectFormal, nullif(p_portion, 0),
           round(a.Value * 100 / v_weight, 8), a.Value
      FROM dbo.Tbl_Acc_AutoSharingMoeinsTemp t
     CROSS JOIN dbo.Tbl_Acc_AutoSharingProjectsTemp a
     WHERE t.Company = p_company AND t.UserID = p_userid AND t.RNMoeinGive IS NOT NULL AND t.RNMoein IS NOT NULL
       AND a.Company = p_company AND a.UserID = p_userid AND a.IsSelected = 1;

    RETURN QUERY SELECT v_key, v_voucher.AdvertNo, v_state;
END $$;
REVOKE ALL ON FUNCTION Acc.SP_SaveDocumentPortion(integer, integer, varchar, varchar, varchar, varchar, varchar,
                                                  integer, integer, integer, integer, integer, integer, integer,
                                                  text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.SP_SaveDocumentPortion(integer, integer, varchar, varchar, varchar, varchar, varchar,
                                                     integer, integer, integer, integer, integer, integer, integer,
                                                     text) TO tarvanel_user;

COMMENT ON FUNCTION Acc.SP_SaveDocumentPortion IS
    'Issues an automatic allocation''s voucher (code 115) and records it. Called by TForm_Acc_CostSharing.';
