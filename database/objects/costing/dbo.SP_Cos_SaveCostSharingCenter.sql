-- Saves a service department's allocation (always a new one) from the company's rows as
-- dbo.Fun_Cos_CenterShares computes it: the receiving departments with their driver values and shares per
-- share column, and every chosen type with its column, so a column is always read with its own type. The
-- actual run (p_actual 1) is posted at once as one allocation voucher (code 115) in the same transaction,
-- its reference written back: each giving account's booked balance is reversed on the giver and each
-- receiver charged its share on the account named for its type (p_moeins, in the order of p_types).
-- Refusals: another company, no right (576, and 7134 standard or 7110 actual), an unknown station, period
-- or driver, more than six types with a cost, nothing to share "سند معتبری برای تسهیم وجود ندارد!", values
-- that total 0 (never divided by), an actual type without its receiving account, a branch that is missing
-- or not the user's (dbo.Fun_Cos_RequireVoucherArm), the voucher's refusals.
CREATE OR REPLACE FUNCTION dbo.SP_Cos_SaveCostSharingCenter(p_company integer, p_period integer, p_station integer,
                                                            p_portion integer, p_typeaccount smallint,
                                                            p_kinds integer[], p_types integer[],
                                                            p_moeins integer[], p_actual smallint, p_arm integer,
                                                            p_des text)
RETURNS TABLE (RecNo integer, AdvertNo integer, DocumentStateNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_key integer;
    v_period record;
    v_lines jsonb;
    v_voucher record;
    v_advert integer;
    v_voucher_key integer;
    v_state integer;
BEGIN
    PERFORM dbo.Fun_Cos_RequireRight(p_company, 576);
    PERFORM dbo.Fun_Cos_RequireRight(p_company, CASE WHEN p_actual = 1 THEN 7110 ELSE 7134 END);
    PERFORM dbo.Fun_Cos_RequireStationPeriod(p_company, p_station, p_period);
    PERFORM dbo.Fun_Cos_RequireVoucherArm(p_company, p_arm);
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Cos_DefinePortion d WHERE d.Company = p_company AND d.Id = p_portion) THEN
        RAISE EXCEPTION 'نوع محرک را وارد کنید' USING ERRCODE = 'check_violation';
    END IF;
    SELECT p.FiscalYear, p.EndDate INTO v_period FROM dbo.Tbl_Clr_StandardPeriod p
     WHERE p.Company = p_company AND p.RecNo = p_period;
    -- Two actual runs of one giver post one after the other, so the second finds the cost already shared.
    PERFORM pg_advisory_xact_lock(p_company, hashtext('dbo.tbl_cos_headsharingcenter'));

    DROP TABLE IF EXISTS pg_temp.Tmp_Cos_CenterShares;
    CREATE TEMP TABLE Tmp_Cos_CenterShares ON COMMIT DROP AS
    SELECT * FROM dbo.Fun_Cos_CenterShares(p_company, p_period, p_station, p_portion, p_typeaccount, p_kinds,
                                           p_types, p_actual);
    PERFORM dbo.Fun_Cos_RequireShareColumns(max(s.Col), coalesce(bool_or(s.Col IS NOT NULL AND s.Share IS NULL), false),
                                            dbo.Fun_Cos_DriverValuesZero('مراکز', p_actual))
       FROM pg_temp.Tmp_Cos_CenterShares s;
    IF p_actual = 1 AND EXISTS (
           SELECT 1 FROM (SELECT DISTINCT s.RNTypeMoein FROM pg_temp.Tmp_Cos_CenterShares s WHERE s.Col IS NOT NULL) t
            WHERE NOT EXISTS (SELECT 1 FROM unnest(p_types, p_moeins) AS x(Type, Moein)
                                JOIN dbo.Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = x.Moein
                               WHERE x.Type = t.RNTypeMoein)) THEN
        RAISE EXCEPTION 'عامل سهم گیرنده هر نوع هزینه را مشخص کنید' USING ERRCODE = 'check_violation';
    END IF;

    v_key := Main.Fun_TakeKeysByBlock(p_company, 'dbo', 'Tbl_Cos_HeadSharingCenter');
    -- The actual run's voucher first, under the allocation's key.
    IF p_actual = 1 THEN
        WITH lines AS (
            -- The giver's balances reversed, account by account and activity by activity.
            SELECT 1 AS Part, b.RNMoein AS Ord, b.RNMoein, p_station AS RNCostcenter, b.RNProject,
                   b.RNGroupProjectFormal, CASE WHEN b.Cost < 0 THEN -b.Cost ELSE 0 END AS Debtor,
                   CASE WHEN b.Cost > 0 THEN b.Cost ELSE 0 END AS Creditor
              FROM dbo.Fun_Cos_BookedCosts(p_company, p_period, p_station, p_typeaccount, NULL, 0::smallint) b
             WHERE b.RNMoeinType IN (SELECT s.RNTypeMoein FROM pg_temp.Tmp_Cos_CenterShares s WHERE s.Col IS NOT NULL)
            UNION ALL
            -- The receivers charged on their type's account, the centre kept as far as that account keeps one.
            SELECT 2, s.Col * 100000 + s.RNCostCenter, x.Moein,
                   CASE WHEN position('{4}' IN coalesce(m.Formal, '')) > 0 THEN s.RNCostCenter END, NULL, NULL,
                   CASE WHEN s.Share > 0 THEN s.Share ELSE 0 END, CASE WHEN s.Share < 0 THEN -s.Share ELSE 0 END
              FROM pg_temp.Tmp_Cos_CenterShares s
              JOIN unnest(p_types, p_moeins) AS x(Type, Moein) ON x.Type = s.RNTypeMoein
              JOIN dbo.Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = x.Moein
             WHERE s.Share <> 0)
        SELECT jsonb_agg(jsonb_build_object('RNMoein', l.RNMoein, 'RNCostcenter', l.RNCostcenter,
                                            'RNProject', l.RNProject, 'RNGroupProjectFormal', l.RNGroupProjectFormal,
                                            'Debtor', l.Debtor, 'Creditor', l.Creditor,
                                            'Des', coalesce(nullif(p_des, ''), 'سند تسهیم'))
                         ORDER BY l.Part, l.Ord)
          INTO v_lines FROM lines l;
        SELECT v.RecNo, v.AdvertNo INTO v_voucher
          FROM Acc.SP_SendAndSaveDocument(p_company, v_period.FiscalYear, v_period.EndDate,
                                          Main.Fun_SessionUserID(p_company), 115, 0, 0, coalesce(p_arm, 0),
                                          coalesce(nullif(p_des, ''), 'سند تسهیم'), 1,
                                          jsonb_build_array(jsonb_build_object('RecNo', v_key, 'Kind', 4)),
                                          v_lines) v;
        SELECT h.DocumentStateNo INTO v_state FROM dbo.Tbl_Acc_HeadDocumentAccounting h
         WHERE h.Company = p_company AND h.RecNo = v_voucher.RecNo;
        v_advert := v_voucher.AdvertNo;
        v_voucher_key := v_voucher.RecNo;
    END IF;
    -- The allocation is written once, whole, with its voucher's reference: a save only ever adds one.
    INSERT INTO dbo.Tbl_Cos_HeadSharingCenter (RecNo, Company, FiscalYear, RNPeriod, RNStation, RNPortion,
                                               TypeAccount, TypeSharing, generative, Services, Office, AdvertNo,
                                               RefAccounting)
    VALUES (v_key, p_company, v_period.FiscalYear, p_period, p_station, p_portion, p_typeaccount, p_actual,
            (0 = ANY (p_kinds))::integer, (1 = ANY (p_kinds))::integer, (2 = ANY (p_kinds))::integer,
            v_advert, v_voucher_key);
    INSERT INTO dbo.Tbl_Cos_DetailSharingCenter (Company, RefRecno, RNCostCenter, Election, ValuePortion, Filde1,
                                                 Filde2, Filde3, Filde4, Filde5, Filde6)
    SELECT p_company, v_key, s.RNCostCenter, 1, max(s.Value), sum(s.Share) FILTER (WHERE s.Col = 1),
           sum(s.Share) FILTER (WHERE s.Col = 2), sum(s.Share) FILTER (WHERE s.Col = 3),
           sum(s.Share) FILTER (WHERE s.Col = 4), sum(s.Share) FILTER (WHERE s.Col = 5),
           sum(s.Share) FILTER (WHERE s.Col = 6)
      FROM pg_temp.Tmp_Cos_CenterShares s GROUP BY s.RNCostCenter;
    INSERT INTO dbo.Tbl_Cos_TypeMoeinSumCost (Company, RefRecno, RNTypeMoein, Drecno, CodeMoein, Election, SumCost)
    SELECT DISTINCT p_company, v_key, s.RNTypeMoein, s.Col,
           (SELECT m.CodeMoein FROM unnest(p_types, p_moeins) AS x(Type, Moein)
              JOIN dbo.Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = x.Moein
             WHERE x.Type = s.RNTypeMoein LIMIT 1), 1, s.SumCost
      FROM pg_temp.Tmp_Cos_CenterShares s WHERE s.Col IS NOT NULL;

    RETURN QUERY SELECT v_key, v_advert, v_state;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Cos_SaveCostSharingCenter(integer, integer, integer, integer, smallint, integer[],
                                                         integer[], integer[], smallint, integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_SaveCostSharingCenter(integer, integer, integer, integer, smallint, integer[],
                                                            integer[], integer[], smallint, integer, text)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_SaveCostSharingCenter IS
    'Saves a service department''s allocation, the actual run posted as a voucher (rights 576, 7134, 7110). Called by TForm_Cos_CostPortion.';
