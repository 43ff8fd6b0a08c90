-- A visit reason that a reception names is neither changed nor deleted, for every writer.
CREATE OR REPLACE FUNCTION Car.Trg_ReferReason_InUse()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM Car.Tbl_DetailReferReasonAO d WHERE d.RefreferDes = OLD.RecNo)
       AND (TG_OP = 'DELETE' OR ROW(NEW.*) IS DISTINCT FROM ROW(OLD.*)) THEN
        RAISE EXCEPTION '%', 'از این مورد در عملیات بعدی استفاده شده است' USING ERRCODE = 'TS003';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Car.Trg_ReferReason_InUse() FROM PUBLIC;
CREATE OR REPLACE TRIGGER Trg_ReferReason_InUse BEFORE UPDATE OR DELETE ON Car.Tbl_ReferReason
    FOR EACH ROW EXECUTE FUNCTION Car.Trg_ReferReason_InUse();
COMMENT ON FUNCTION Car.Trg_ReferReason_InUse IS
    'Keeps a visit reason that receptions name. Trigger of Car.Tbl_ReferReason.';
COMMENT ON TRIGGER Trg_ReferReason_InUse ON Car.Tbl_ReferReason IS
    'Keeps a visit reason that receptions name (Car.Trg_ReferReason_InUse).';
