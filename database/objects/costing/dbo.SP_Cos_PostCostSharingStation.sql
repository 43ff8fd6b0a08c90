-- Posts a station allocation's actual run as one voucher (code 115) and writes its key and reference
-- number back in the same transaction: each chosen account's cost is taken off the giving station (its
-- balance reversed) and each receiving station and activity is charged its share on the counter account
-- of the cost-factor type for the receiver's kind (production, service, administrative). The amounts are
-- the saved run's, so debit and credit are equal to the rial.
-- Refusals: another company, no right (7104, and the allocation voucher's own), an allocation already
-- posted "قبلا سند حسابداري صادر شده", one without an actual run, a giving cost that moved since the run
-- (the run is saved again first), a type without its counter account, a branch given that is missing or not
-- the user's (dbo.Fun_Cos_RequireVoucherArm; the window gives none), and the voucher service's refusals.
CREATE OR REPLACE FUNCTION dbo.SP_Cos_PostCostSharingStation(p_company integer, p_id integer, p_arm integer,
                                                             p_des text)
RETURNS TABLE (AccRecNo integer, AdvertNo integer, DocumentStateNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_head record;
    v_lines jsonb;
    v_voucher record;
    v_state integer;
    v_user integer := Main.Fun_SessionUserID(p_company);
BEGIN
    PERFORM dbo.Fun_Cos_RequireRight(p_company, 7104);
    PERFORM dbo.Fun_Cos_RequireVoucherArm(p_company, p_arm);
    SELECT h.Id, h.RNStation, h.RNPeriod, h.AdvertNo, h.ActualSumSharing, p.FiscalYear, p.EndDate INTO v_head
      FROM dbo.Tbl_Cos_HeadSharingStations h
      JOIN dbo.Tbl_Clr_StandardPeriod p ON p.Company = h.Company AND p.RecNo = h.RNPeriod
     WHERE h.Company = p_company AND h.Id = p_id FOR UPDATE OF h;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'تسهیم یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF v_head.AdvertNo IS NOT NULL THEN
        RAISE EXCEPTION 'قبلا سند حسابداري صادر شده' USING ERRCODE = 'check_violation';
    END IF;
    IF v_head.ActualSumSharing IS NULL
       OR NOT EXISTS (SELECT 1 FROM dbo.Tbl_Cos_DetailSharingStationsMoeins m
                       WHERE m.Company = p_company AND m.RefId = p_id) THEN
        RAISE EXCEPTION 'سند معتبری برای تسهیم وجود ندارد!' USING ERRCODE = 'no_data_found';
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Tbl_Cos_DetailSharingStationsTypeMoeins t
                LEFT JOIN dbo.Fun_Cos_StationFactorCosts(p_company, v_head.RNPeriod, v_head.RNStation, 1::smallint) f
                       ON f.RNMoein = t.RNMoein
                WHERE t.Company = p_company AND t.RefId = p_id AND t.ActualSumCost IS NOT NULL
                  AND coalesce(f.Cost, 0) <> t.ActualSumCost) THEN
        RAISE EXCEPTION 'هزینه های ایستگاه پس از تسهیم تغییر کرده است؛ ابتدا تسهیم را دوباره ذخیره کنید'
            USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Tbl_Cos_DetailSharingStationsMoeins m
                JOIN dbo.Tbl_Acc_DefineCostCenter c ON c.Company = m.Company AND c.RecNo = m.RNStation
                JOIN dbo.Tbl_Acc_DefineTypeMoein y ON y.Company = m.Company AND y.RecNo = m.RNMoeinType
                WHERE m.Company = p_company AND m.RefId = p_id
                  AND coalesce(CASE c.IndexTypeCostCenter WHEN 0 THEN y.RNMoeinSide WHEN 1 THEN y.RNMoeinSide1
                                    ELSE y.RNMoeinSide2 END, 0) = 0) THEN
        RAISE EXCEPTION 'حساب مقابل نوع عامل هزینه تعیین نشده است' USING ERRCODE = 'check_violation';
    END IF;

    WITH lines AS (
        SELECT 1 AS Part, t.RNMoein AS Ord, t.RNMoein, v_head.RNStation AS RNCostcenter, NULL::integer AS RNProject,
               NULL::integer AS RNGroupProjectFormal,
               CASE WHEN t.ActualSumCost < 0 THEN -t.ActualSumCost ELSE 0 END AS Debtor,
               CASE WHEN t.ActualSumCost > 0 THEN t.ActualSumCost ELSE 0 END AS Creditor, 'سند تسهیم'::text AS Des
          FROM dbo.Tbl_Cos_DetailSharingStationsTypeMoeins t
         WHERE t.Company = p_company AND t.RefId = p_id AND coalesce(t.ActualSumCost, 0) <> 0
        UNION ALL
        -- The receiver's station and activity go on the line as far as the counter account keeps them.
        SELECT 2, m.Id, k.RecNo,
               CASE WHEN position('{4}' IN coalesce(k.Formal, '')) > 0 THEN m.RNStation END,
               CASE WHEN position('{5}' IN coalesce(k.Formal, '')) > 0 THEN m.RNProject END,
               CASE WHEN position('{5}' IN coalesce(k.Formal, '')) > 0 THEN m.RNGroupProjectFormal END,
               CASE WHEN m.SumCost > 0 THEN m.SumCost::numeric ELSE 0 END,
               CASE WHEN m.SumCost < 0 THEN -m.SumCost::numeric ELSE 0 END, coalesce(p_des, 'سند تسهیم')
          FROM dbo.Tbl_Cos_DetailSharingStationsMoeins m
          JOIN dbo.Tbl_Acc_DefineCostCenter c ON c.Company = m.Company AND c.RecNo = m.RNStation
          JOIN dbo.Tbl_Acc_DefineTypeMoein y ON y.Company = m.Company AND y.RecNo = m.RNMoeinType
          JOIN dbo.Tbl_Acc_DefineMoein k ON k.Company = m.Company
               AND k.RecNo = CASE c.IndexTypeCostCenter WHEN 0 THEN y.RNMoeinSide WHEN 1 THEN y.RNMoeinSide1
                                  ELSE y.RNMoeinSide2 END
         WHERE m.Company = p_company AND m.RefId = p_id AND coalesce(m.SumCost, 0) <> 0)
    SELECT jsonb_agg(jsonb_build_object('RNMoein', l.RNMoein, 'RNCostcenter', l.RNCostcenter,
                                        'RNProject', l.RNProject, 'RNGroupProjectFormal', l.RNGroupProjectFormal,
                                        'Debtor', l.Debtor, 'Creditor', l.Creditor, 'Des', l.Des)
                     ORDER BY l.Part, l.Ord)
      INTO v_lines FROM lines l;

    SELECT v.RecNo, v.AdvertNo INTO v_voucher
      FROM Acc.SP_SendAndSaveDocument(p_company, v_head.FiscalYear, v_head.EndDate, v_user, 115, 0, 0,
                                      coalesce(p_arm, 0), coalesce(p_des, 'سند تسهیم'), 1,
                                      jsonb_build_array(jsonb_build_object('RecNo', p_id, 'Kind', 3)), v_lines) v;
    SELECT h.DocumentStateNo INTO v_state FROM dbo.Tbl_Acc_HeadDocumentAccounting h
     WHERE h.Company = p_company AND h.RecNo = v_voucher.RecNo;
    UPDATE dbo.Tbl_Cos_HeadSharingStations h SET AdvertNo = v_voucher.AdvertNo, RefAccounting = v_voucher.RecNo
     WHERE h.Company = p_company AND h.Id = p_id;
    RETURN QUERY SELECT v_voucher.RecNo, v_voucher.AdvertNo, v_state;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Cos_PostCostSharingStation(integer, integer, integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_PostCostSharingStation(integer, integer, integer, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_PostCostSharingStation IS
    'Posts a station allocation''s actual run as a voucher (code 115) with its reference written back (right 7104). Called by the station allocation.';
