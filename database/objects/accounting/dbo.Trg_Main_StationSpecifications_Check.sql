-- What a work centre's capacity row may hold, for every writer: machine time within its shift, the shifts
-- of one station, period, basis and fiscal year within a day (counted in minutes), and a shift once per
-- station and fiscal year. One station's saves wait for each other, so two sessions cannot both pass.
CREATE OR REPLACE FUNCTION dbo.Trg_Main_StationSpecifications_Check()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_shift integer;
    v_others integer;
BEGIN
    IF TG_OP = 'UPDATE'
       AND (NEW.Company, NEW.RNStation, NEW.RNPeriod, NEW.FiscalYear, NEW.RNShift, NEW.ActivityBasisIndex,
            NEW.MachineWorkTime, NEW.MachineWorkTimeMin)
           IS NOT DISTINCT FROM (OLD.Company, OLD.RNStation, OLD.RNPeriod, OLD.FiscalYear, OLD.RNShift,
                                 OLD.ActivityBasisIndex, OLD.MachineWorkTime, OLD.MachineWorkTimeMin) THEN
        RETURN NEW;
    END IF;
    SELECT w.RENGSHIFT INTO v_shift FROM (SELECT * FROM dbo.Tbl_Main_DefineShiftWork w
                                                  WHERE w.RecNo = NEW.RNShift OFFSET 0) w
     WHERE w.Company = NEW.Company;
    IF NEW.ActivityBasisIndex = 1
       AND coalesce(NEW.MachineWorkTime, 0) * 60 + coalesce(NEW.MachineWorkTimeMin, 0) > coalesce(v_shift, 0) THEN
        RAISE EXCEPTION 'زمان ماشین بیشتر از زمان شیفت می باشد.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM pg_advisory_xact_lock(hashtext('Tbl_Main_StationSpecifications'), NEW.Company * 100000 + NEW.RNStation);
    SELECT coalesce(sum(w.RENGSHIFT), 0) INTO v_others
      FROM dbo.Tbl_Main_StationSpecifications s
      JOIN LATERAL (SELECT * FROM dbo.Tbl_Main_DefineShiftWork w WHERE w.RecNo = s.RNShift OFFSET 0) w
          ON w.Company = s.Company
     WHERE s.Company = NEW.Company AND s.RNStation = NEW.RNStation AND s.RNPeriod = NEW.RNPeriod
       AND s.ActivityBasisIndex = NEW.ActivityBasisIndex AND s.FiscalYear = NEW.FiscalYear AND s.Id <> NEW.Id;
    IF v_others + coalesce(v_shift, 0) > 24 * 60 THEN
        RAISE EXCEPTION 'مجموع زمان شیفت از 24 بیشتر می باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Tbl_Main_StationSpecifications s
                WHERE s.Company = NEW.Company AND s.RNStation = NEW.RNStation AND s.FiscalYear = NEW.FiscalYear
                  AND s.RNShift = NEW.RNShift AND s.Id <> NEW.Id) THEN
        RAISE EXCEPTION 'شیفت وارد شده تکراری می باشد' USING ERRCODE = 'unique_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Main_StationSpecifications_Check
    BEFORE INSERT OR UPDATE ON Tbl_Main_StationSpecifications
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Main_StationSpecifications_Check();

COMMENT ON FUNCTION dbo.Trg_Main_StationSpecifications_Check IS
    'Trigger function of Trg_Main_StationSpecifications_Check.';
COMMENT ON TRIGGER Trg_Main_StationSpecifications_Check ON Tbl_Main_StationSpecifications IS
    'Machine time within the shift, a station''s shifts within a day, a shift once per station and year.';
