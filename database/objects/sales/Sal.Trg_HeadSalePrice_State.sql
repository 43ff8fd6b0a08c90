-- A price declaration is held for every writer, the installation role's direct statements too:
-- - it is made temporary (1), dated inside its fiscal year;
-- - it is changed and deleted only while temporary; a change of its start date, currency, centre, method or
--   process, and a delete, are refused while a later sale or a later declaration holds its items
--   (Sal.Fun_SalePriceLaterUse, under the values before and after), and a delete while a sale row names one
--   of its rows; a step that clears a company's confirmed documents ('Sal.DeleteConfirmed') deletes any
--   declaration none of whose rows a sale row names;
-- - its status moves only 1 or 0 to 2 (confirm), 2 or 0 to 1 (back from confirmed), 1 or 2 to 3 (void) and
--   3 or 0 to 1 (back from void); all but the void ask the later-use check. The confirmer is the session's
--   own user for 2 and 3 and is cleared for 1 (the installation role's statements keep what they give).
-- Its rows take its status (Sal.Trg_HeadSalePrice_Rows). Its kind (IsStore: a shop declaration) never
-- changes, and a shop document row naming one of its rows keeps it as a sale row does. The later-use checks
-- run under the company's declaration lock (Sal.SP_LockSalePriceItems).
CREATE OR REPLACE FUNCTION Sal.Trg_HeadSalePrice_State()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_use record;
    v_user integer;
    v_clearing boolean;
BEGIN
    PERFORM Sal.SP_LockSalePriceItems(CASE WHEN TG_OP = 'DELETE' THEN OLD.Company ELSE NEW.Company END);
    IF TG_OP = 'INSERT' THEN
        IF NEW.IndexStatus <> 1 THEN
            RAISE EXCEPTION 'اعلامیه قیمت جدید در وضعیت "موقت" صادر می شود.' USING ERRCODE = 'check_violation';
        END IF;
    ELSIF TG_OP = 'DELETE' THEN
        v_clearing := Main.Fun_RuleSwitchedOff('Sal.DeleteConfirmed');
        IF OLD.IndexStatus <> 1 AND NOT v_clearing THEN
            RAISE EXCEPTION '%', 'اعلامیه قیمت در وضعیت "' || Sal.Fun_StatusName(OLD.IndexStatus)
                || '" می باشد و قابل حذف نیست.' USING ERRCODE = 'check_violation';
        END IF;
        IF EXISTS (SELECT 1 FROM Sal.Tbl_DetailSalePrice s
                     JOIN Sal.Tbl_DetailDocument d ON d.Company = s.Company AND d.RefSalePrice = s.DRecNo
                    WHERE s.Company = OLD.Company AND s.RefRecNo = OLD.RecNo)
           OR EXISTS (SELECT 1 FROM Sal.Tbl_DetailSalePrice s
                        JOIN Sal.Tbl_Store_DetailDocument d ON d.Company = s.Company AND d.DRecNo_SalePrice = s.DRecNo
                       WHERE s.Company = OLD.Company AND s.RefRecNo = OLD.RecNo) THEN
            RAISE EXCEPTION 'از سند فوق در اسناد فروش استفاده شده است.' USING ERRCODE = 'check_violation';
        END IF;
        IF NOT v_clearing THEN
            SELECT * INTO v_use FROM Sal.Fun_SalePriceLaterUse(OLD.Company, OLD.RecNo, OLD.StartDate, OLD.RefValuta,
                                                               OLD.RefSaleCenter, OLD.RefSaleMethod, OLD.RefProcess);
            IF FOUND THEN
                RAISE EXCEPTION '%', v_use.Message USING ERRCODE = 'check_violation';
            END IF;
        END IF;
        RETURN OLD;
    END IF;

    IF TG_OP = 'UPDATE' THEN
        IF (NEW.Company, NEW.RecNo, NEW.IsStore) IS DISTINCT FROM (OLD.Company, OLD.RecNo, OLD.IsStore) THEN
            RAISE EXCEPTION 'کلید اعلامیه قیمت تغییر نمی کند.' USING ERRCODE = 'check_violation';
        END IF;
        IF NEW.IndexStatus <> OLD.IndexStatus THEN
            IF NOT ((NEW.IndexStatus = 2 AND OLD.IndexStatus IN (0, 1)) OR (NEW.IndexStatus = 1 AND OLD.IndexStatus IN (0, 2, 3))
                    OR (NEW.IndexStatus = 3 AND OLD.IndexStatus IN (1, 2))) THEN
                RAISE EXCEPTION '%', 'وضعیت اعلامیه قیمت از "' || Sal.Fun_StatusName(OLD.IndexStatus) || '" به "'
                    || Sal.Fun_StatusName(NEW.IndexStatus) || '" تغییر نمی کند.' USING ERRCODE = 'check_violation';
            END IF;
            IF (OLD.FiscalYear, OLD.DocumentNo, OLD.StartDate, OLD.RefValuta, OLD.RefSaleCenter, OLD.RefSaleMethod,
                OLD.RefProcess, OLD.RefIssuant, OLD.ChangeValuta, OLD.RNValuta, OLD.NameValuta, OLD.RateS, OLD.FullDes)
               IS DISTINCT FROM
               (NEW.FiscalYear, NEW.DocumentNo, NEW.StartDate, NEW.RefValuta, NEW.RefSaleCenter, NEW.RefSaleMethod,
                NEW.RefProcess, NEW.RefIssuant, NEW.ChangeValuta, NEW.RNValuta, NEW.NameValuta, NEW.RateS, NEW.FullDes) THEN
                RAISE EXCEPTION 'وضعیت اعلامیه قیمت جدا از اطلاعات آن تغییر می کند.' USING ERRCODE = 'check_violation';
            END IF;
            IF NEW.IndexStatus <> 3 THEN
                SELECT * INTO v_use FROM Sal.Fun_SalePriceLaterUse(OLD.Company, OLD.RecNo, OLD.StartDate, OLD.RefValuta,
                                                                   OLD.RefSaleCenter, OLD.RefSaleMethod, OLD.RefProcess);
                IF FOUND THEN
                    RAISE EXCEPTION '%', CASE v_use.Reason
                        WHEN 1 THEN 'برای کالاهای سند جاری بعد از تاریخ اعلامیه سند فروش وجود دارد.'
                        ELSE 'برای کالاهای سند جاری بعد از تاریخ اعلامیه، اعلامیه قیمت دیگری وجود دارد.' END
                        USING ERRCODE = 'check_violation', DETAIL = format('reason %s', v_use.Reason);
                END IF;
            END IF;
            IF NOT Main.Fun_IsInstallationRole() THEN
                v_user := Main.Fun_SessionUser();
                NEW.RefSeconder := CASE WHEN NEW.IndexStatus IN (2, 3) THEN v_user END;
            ELSIF NEW.IndexStatus = 1 THEN
                NEW.RefSeconder := NULL;
            END IF;
            RETURN NEW;
        END IF;
        IF OLD.IndexStatus <> 1 AND OLD IS DISTINCT FROM NEW THEN
            RAISE EXCEPTION '%', 'اعلامیه قیمت در وضعیت "' || Sal.Fun_StatusName(OLD.IndexStatus)
                || '" می باشد و قابل ویرایش نیست.' USING ERRCODE = 'check_violation';
        END IF;
        IF (OLD.StartDate, OLD.RefValuta, OLD.RefSaleCenter, OLD.RefSaleMethod, OLD.RefProcess)
           IS DISTINCT FROM (NEW.StartDate, NEW.RefValuta, NEW.RefSaleCenter, NEW.RefSaleMethod, NEW.RefProcess) THEN
            SELECT * INTO v_use FROM Sal.Fun_SalePriceLaterUse(OLD.Company, OLD.RecNo, OLD.StartDate, OLD.RefValuta,
                                                               OLD.RefSaleCenter, OLD.RefSaleMethod, OLD.RefProcess);
            IF NOT FOUND THEN
                SELECT * INTO v_use FROM Sal.Fun_SalePriceLaterUse(NEW.Company, NEW.RecNo, NEW.StartDate,
                                                                   NEW.RefValuta, NEW.RefSaleCenter,
                                                                   NEW.RefSaleMethod, NEW.RefProcess);
            END IF;
            IF FOUND THEN
                RAISE EXCEPTION '%', v_use.Message USING ERRCODE = 'check_violation';
            END IF;
        END IF;
    END IF;

    IF TG_OP = 'INSERT' OR (OLD.StartDate, OLD.FiscalYear) IS DISTINCT FROM (NEW.StartDate, NEW.FiscalYear) THEN
        IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Main_DefineFiscalYear y
                        WHERE y.Company = NEW.Company AND y.StartFiscalYear = NEW.FiscalYear
                          AND NEW.StartDate COLLATE "C" >= y.StartFiscalYear COLLATE "C"
                          AND NEW.StartDate COLLATE "C" <= y.EndFiscalYear COLLATE "C") THEN
            RAISE EXCEPTION 'تاریخ ورودی باید در محدوده سال مالی باشد.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_HeadSalePrice_State() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_HeadSalePrice_State BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_HeadSalePrice
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_HeadSalePrice_State();

COMMENT ON FUNCTION Sal.Trg_HeadSalePrice_State IS
    'Holds a price declaration''s status moves, its changes and delete to the temporary status and the later-use checks, for every writer. Trigger function of Trg_HeadSalePrice_State.';
COMMENT ON TRIGGER Trg_HeadSalePrice_State ON Sal.Tbl_HeadSalePrice IS
    'A declaration is changed and deleted only while temporary and not held by later sales or declarations; its status moves only by the four steps (Sal.Trg_HeadSalePrice_State).';
