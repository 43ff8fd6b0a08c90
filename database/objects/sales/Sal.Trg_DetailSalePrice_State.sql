-- A price declaration row is held for every writer, the installation role's direct statements too:
-- - rows are added, changed and deleted only while their declaration is temporary, and stay in it;
-- - a row takes its declaration's status and keeps it, but for the move its declaration makes
--   (Sal.Trg_HeadSalePrice_Rows);
-- - a row a sale row names (Sal.Tbl_DetailDocument.RefSalePrice) is neither changed nor deleted, also not
--   with its declaration;
-- - adding, changing or deleting a row is refused while a later sale or a later declaration holds its item
--   and unit (Sal.Fun_SalePriceLaterUse), for the pair before and after;
-- - a step that clears a company's confirmed documents ('Sal.DeleteConfirmed') deletes any row no sale row
--   names.
-- A shop document row naming a row (Sal.Tbl_Store_DetailDocument.DRecNo_SalePrice) holds it as a sale row
-- does. The later-use checks run under the company's declaration lock (Sal.SP_LockSalePriceItems).
-- The rows of one declaration are written one writer at a time (its header's lock), so that the range check
-- after the statement (Sal.Trg_DetailSalePrice_Ranges) sees every other writer's rows.
CREATE OR REPLACE FUNCTION Sal.Trg_DetailSalePrice_State()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_head Sal.Tbl_HeadSalePrice;
    v_use record;
BEGIN
    SELECT * INTO v_head FROM Sal.Tbl_HeadSalePrice h
     WHERE h.Company = CASE WHEN TG_OP = 'DELETE' THEN OLD.Company ELSE NEW.Company END
       AND h.RecNo = CASE WHEN TG_OP = 'DELETE' THEN OLD.RefRecNo ELSE NEW.RefRecNo END
       FOR NO KEY UPDATE;
    -- the move of its declaration's status, and nothing else
    IF TG_OP = 'UPDATE'
       AND ROW(OLD.DRecNo, OLD.RefRecNo, OLD.Company, OLD.Row, OLD.KindOfService, OLD.RefObject, OLD.RefScruple,
               OLD.RNBarCode, OLD.RefGroup, OLD.RefCustomer, OLD.LowQty, OLD.HighQty, OLD.Rate, OLD.IndexTypePrice,
               OLD.PricePercent)
           IS NOT DISTINCT FROM
           ROW(NEW.DRecNo, NEW.RefRecNo, NEW.Company, NEW.Row, NEW.KindOfService, NEW.RefObject, NEW.RefScruple,
               NEW.RNBarCode, NEW.RefGroup, NEW.RefCustomer, NEW.LowQty, NEW.HighQty, NEW.Rate, NEW.IndexTypePrice,
               NEW.PricePercent) THEN
        IF NEW.DIndexStatus IS DISTINCT FROM v_head.IndexStatus AND NEW.DIndexStatus IS DISTINCT FROM OLD.DIndexStatus THEN
            RAISE EXCEPTION 'وضعیت ردیف اعلامیه قیمت همان وضعیت اعلامیه است.' USING ERRCODE = 'check_violation';
        END IF;
        RETURN NEW;
    END IF;
    IF TG_OP <> 'INSERT' AND (EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument d
                                       WHERE d.Company = OLD.Company AND d.RefSalePrice = OLD.DRecNo)
                              OR EXISTS (SELECT 1 FROM Sal.Tbl_Store_DetailDocument d
                                          WHERE d.Company = OLD.Company AND d.DRecNo_SalePrice = OLD.DRecNo)) THEN
        RAISE EXCEPTION 'رکورد انتخابی استفاده شده است.' USING ERRCODE = 'check_violation',
            DETAIL = format('row %s of declaration %s', OLD.Row, OLD.RefRecNo);
    END IF;
    IF v_head.RecNo IS NULL THEN
        -- its declaration is being deleted, which asked the checks for all its rows
        IF TG_OP = 'DELETE' THEN
            RETURN OLD;
        END IF;
        RAISE EXCEPTION 'اعلامیه قیمت یافت نشد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF TG_OP = 'UPDATE' AND NEW.DIndexStatus IS DISTINCT FROM OLD.DIndexStatus THEN
        RAISE EXCEPTION 'وضعیت ردیف اعلامیه قیمت همان وضعیت اعلامیه است.' USING ERRCODE = 'check_violation';
    END IF;
    IF TG_OP = 'DELETE' AND Main.Fun_RuleSwitchedOff('Sal.DeleteConfirmed') THEN
        RETURN OLD;
    END IF;
    IF v_head.IndexStatus <> 1 THEN
        RAISE EXCEPTION '%', 'اعلامیه قیمت در وضعیت "' || Sal.Fun_StatusName(v_head.IndexStatus)
            || '" می باشد و ردیف های آن قابل تغییر نیست.' USING ERRCODE = 'check_violation';
    END IF;
    IF TG_OP = 'UPDATE' AND (NEW.Company, NEW.DRecNo, NEW.RefRecNo) IS DISTINCT FROM (OLD.Company, OLD.DRecNo, OLD.RefRecNo) THEN
        RAISE EXCEPTION 'ردیف اعلامیه قیمت به اعلامیه دیگری نمی رود.' USING ERRCODE = 'check_violation';
    END IF;
    IF TG_OP = 'INSERT' THEN
        NEW.DIndexStatus := v_head.IndexStatus;
        NEW.IsStore := v_head.IsStore;
    END IF;
    PERFORM Sal.SP_LockSalePriceItems(v_head.Company);
    IF TG_OP <> 'INSERT' THEN
        SELECT * INTO v_use FROM Sal.Fun_SalePriceLaterUse(v_head.Company, v_head.RecNo, v_head.StartDate,
                                                           v_head.RefValuta, v_head.RefSaleCenter, v_head.RefSaleMethod,
                                                           v_head.RefProcess, OLD.KindOfService, OLD.RefObject,
                                                           OLD.RefScruple);
        IF FOUND THEN
            RAISE EXCEPTION '%', v_use.Message USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    IF TG_OP = 'INSERT' OR (NEW.KindOfService, NEW.RefObject, NEW.RefScruple)
                           IS DISTINCT FROM (OLD.KindOfService, OLD.RefObject, OLD.RefScruple) THEN
        SELECT * INTO v_use FROM Sal.Fun_SalePriceLaterUse(v_head.Company, v_head.RecNo, v_head.StartDate,
                                                           v_head.RefValuta, v_head.RefSaleCenter, v_head.RefSaleMethod,
                                                           v_head.RefProcess, NEW.KindOfService, NEW.RefObject,
                                                           NEW.RefScruple);
        IF FOUND THEN
            RAISE EXCEPTION '%', v_use.Message USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_DetailSalePrice_State() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_DetailSalePrice_State BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_DetailSalePrice
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_DetailSalePrice_State();

COMMENT ON FUNCTION Sal.Trg_DetailSalePrice_State IS
    'Holds price declaration rows to their temporary declaration, its status, their use by sale rows and the later-use checks, for every writer. Trigger function of Trg_DetailSalePrice_State.';
COMMENT ON TRIGGER Trg_DetailSalePrice_State ON Sal.Tbl_DetailSalePrice IS
    'Rows change only in a temporary declaration, not once a sale row names them, nor while later sales or declarations hold their items (Sal.Trg_DetailSalePrice_State).';
