-- What a purchase contract holds, for every writer: a detail is not deleted, set inactive or turned round,
-- and an item row not added to a decreasing detail, lowered or removed, while service purchases made under the contract would then buy
-- more than it covers.
CREATE OR REPLACE FUNCTION dbo.Trg_Buy_Treaty_Cover()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := CASE WHEN TG_OP = 'INSERT' THEN NEW.Company ELSE OLD.Company END;
    v_treaty integer;
    v_service integer;
BEGIN
    IF TG_TABLE_NAME = 'tbl_buy_detailtreaty' THEN
        v_treaty := OLD.RefTreaty;
    ELSE
        SELECT t.RefTreaty INTO v_treaty FROM (SELECT * FROM Tbl_Buy_DetailTreaty t
                                                       WHERE t.RecNo = CASE WHEN TG_OP = 'INSERT' THEN NEW.RefRecNo ELSE OLD.RefRecNo END OFFSET 0) t
         WHERE t.Company = v_company;
        IF NOT FOUND THEN
            -- the row goes with its detail, whose own trigger checks the cover
            RETURN NULL;
        END IF;
    END IF;
    PERFORM 1 FROM Tbl_Buy_DefineTreaty t WHERE t.RecNo = v_treaty AND t.Company + 0 = v_company FOR NO KEY UPDATE;
    v_service := dbo.Fun_Buy_TreatyShortfall(v_company, v_treaty);
    IF v_service IS NOT NULL THEN
        RAISE EXCEPTION '%', 'از رکورد انتخابی در اسناد  خرید استفاده شده است.' USING ERRCODE = 'check_violation',
            DETAIL = format('treaty %s service %s', v_treaty, v_service);
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Buy_Treaty_Cover() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Buy_DetailTreaty_Cover AFTER UPDATE OF IsActive, IndexKind OR DELETE ON dbo.Tbl_Buy_DetailTreaty
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Buy_Treaty_Cover();
CREATE OR REPLACE TRIGGER Trg_Buy_ObjectTreaty_Cover
    AFTER INSERT OR UPDATE OF RefObject, KindOfService, PriQty, ForQty OR DELETE ON dbo.Tbl_Buy_ObjectTreaty
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Buy_Treaty_Cover();

COMMENT ON FUNCTION dbo.Trg_Buy_Treaty_Cover IS
    'Keeps the purchases made under a contract covered. Trigger function of Trg_Buy_DetailTreaty_Cover and Trg_Buy_ObjectTreaty_Cover.';
COMMENT ON TRIGGER Trg_Buy_DetailTreaty_Cover ON dbo.Tbl_Buy_DetailTreaty IS
    'A detail purchases made under the contract need stays (dbo.Trg_Buy_Treaty_Cover).';
COMMENT ON TRIGGER Trg_Buy_ObjectTreaty_Cover ON dbo.Tbl_Buy_ObjectTreaty IS
    'An item row purchases made under the contract need stays (dbo.Trg_Buy_Treaty_Cover).';
