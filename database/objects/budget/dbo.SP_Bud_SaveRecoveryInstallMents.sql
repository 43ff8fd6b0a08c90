-- Replaces the instalment schedule of one sales day (kind 1), purchase day (kind 4), resource row (kind 2:
-- the principal in p_value1, the interest in p_value2, repaid to the accounts p_moein1 and p_moein2) or
-- use row (kind 3; p_drecno unused for kinds 2 and 3) of period p_period by
-- the days and amounts given (a day without an amount keeps none): each day keyed by the period's own
-- calendar (dbo.Fun_Bud_InstalmentDay) and after the forecast day's date; instalments booked into a budget
-- voucher stay, and a day of theirs takes no second one. The schedule never exceeds the day's deferred part
-- (dbo.Trg_Bud_InstalmentWithin). Runs with the caller's rights (402 and 404, held by the table). Returns the
-- number of instalments kept. Empty arrays delete the unbooked schedule of the day.
-- p_version: the version of the period's schedules ('bud.instalments') the window read with the days;
-- schedules changed since are refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Bud_SaveRecoveryInstallMents(integer, integer, integer, integer, integer, integer[],
                                                            numeric[], numeric[], integer, integer);
CREATE OR REPLACE FUNCTION dbo.SP_Bud_SaveRecoveryInstallMents(p_company integer, p_period integer,
                                                               p_recno integer, p_drecno integer, p_kind integer,
                                                               p_days integer[], p_value1 numeric[],
                                                               p_value2 numeric[], p_moein1 integer,
                                                               p_moein2 integer, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_source record;
    v_count integer;
    v_key integer := CASE WHEN p_kind IN (1, 4) THEN p_drecno ELSE p_recno END;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF p_kind NOT IN (1, 2, 3, 4) THEN
        RAISE EXCEPTION 'instalment kind % is not kept yet', p_kind USING ERRCODE = 'feature_not_supported';
    END IF;
    SELECT * INTO v_source FROM dbo.Fun_Bud_InstalmentSource(p_company, p_recno, p_drecno, p_kind);
    IF NOT FOUND OR v_source.RNPeriod IS DISTINCT FROM p_period THEN
        RAISE EXCEPTION 'ردیف پیش بینی یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF cardinality(coalesce(p_days, '{}')) <> cardinality(coalesce(p_value1, '{}')) THEN
        RAISE EXCEPTION 'days and amounts differ in number' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('bud.instalments', p_company, ARRAY[p_period::text], p_version);
    CREATE TEMP TABLE IF NOT EXISTS pg_temp.tbud_instalments (RNCalendar integer, Value1 numeric, Value2 numeric)
        ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('tbud_instalments');
    DELETE FROM pg_temp.tbud_instalments;
    INSERT INTO pg_temp.tbud_instalments
    SELECT dbo.Fun_Bud_InstalmentDay(p_company, p_period, g.day), nullif(g.v1, 0),
           CASE WHEN p_kind = 2 THEN nullif(g.v2, 0) END
      FROM unnest(p_days, p_value1, coalesce(p_value2, '{}')) AS g(day, v1, v2)
     WHERE coalesce(g.v1, 0) <> 0 OR coalesce(g.v2, 0) <> 0;
    IF EXISTS (SELECT 1 FROM pg_temp.tbud_instalments t
                LEFT JOIN dbo.Tbl_Cos_Calendar c ON c.Id = t.RNCalendar
                WHERE c.Id IS NULL OR c.PersianDate <= v_source.PersianDate) THEN
        RAISE EXCEPTION 'تاریخ قسط باید بعد از تاریخ ردیف پیش بینی و در دوره بودجه باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT RNCalendar FROM pg_temp.tbud_instalments GROUP BY RNCalendar HAVING count(*) > 1) THEN
        RAISE EXCEPTION 'برای هر روز یک قسط ثبت می شود' USING ERRCODE = 'unique_violation';
    END IF;

    DELETE FROM dbo.Tbl_Bud_RecoveryInstallMents i
     WHERE i.Company = p_company AND i.Kind = p_kind AND i.AdvertNo IS NULL
       AND CASE p_kind WHEN 1 THEN i.DRecNoSale WHEN 4 THEN i.DRecNoBuy WHEN 2 THEN i.RecNoResource
                       ELSE i.RecNoCosts END = v_key;
    IF EXISTS (SELECT 1 FROM pg_temp.tbud_instalments t
                 JOIN dbo.Tbl_Bud_RecoveryInstallMents i ON i.Company = p_company AND i.Kind = p_kind
                  AND CASE p_kind WHEN 1 THEN i.DRecNoSale WHEN 4 THEN i.DRecNoBuy WHEN 2 THEN i.RecNoResource
                                  ELSE i.RecNoCosts END = v_key
                  AND i.RNCalendar = t.RNCalendar) THEN
        RAISE EXCEPTION 'بدلیل صدور سند بودجه امکان ویرایش وجود ندارد!' USING ERRCODE = 'check_violation';
    END IF;
    INSERT INTO dbo.Tbl_Bud_RecoveryInstallMents (Company, Kind, RNPeriod, RNCalendar, RecNoSale, DRecNoSale,
                                                  RecNoBuy, DRecNoBuy, RecNoResource, RecNoCosts, Value1, Value2,
                                                  RNMoein1, RNMoein2)
    SELECT p_company, p_kind, p_period, t.RNCalendar,
           CASE WHEN p_kind = 1 THEN p_recno END, CASE WHEN p_kind = 1 THEN p_drecno END,
           CASE WHEN p_kind = 4 THEN p_recno END, CASE WHEN p_kind = 4 THEN p_drecno END,
           CASE WHEN p_kind = 2 THEN p_recno END, CASE WHEN p_kind = 3 THEN p_recno END,
           t.Value1, t.Value2, CASE WHEN p_kind = 2 THEN nullif(p_moein1, 0) END,
           CASE WHEN p_kind = 2 THEN nullif(p_moein2, 0) END
      FROM pg_temp.tbud_instalments t
     ORDER BY t.RNCalendar;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_SaveRecoveryInstallMents(integer, integer, integer, integer, integer, integer[],
                                                              numeric[], numeric[], integer, integer, bigint)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_SaveRecoveryInstallMents IS
    'Replaces the unbooked instalment schedule of a sales or purchase day, a resource or a use. Called by TForm_Bud_RecoverySalObject.';
