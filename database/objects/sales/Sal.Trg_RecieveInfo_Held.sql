-- A receipt the treasury holds (Sal.Fun_ReceiptHeld) is held for every writer, the installation role's
-- direct statements too: its header, rows and settlement rows are not added, changed or deleted. The
-- treasury link itself (the export of rows and the reopening when the treasury deletes its document)
-- passes under its switch 'Sal.ReceiptTreasury', and only it writes a row's RefExchange or a header's
-- IndexStatus.
CREATE OR REPLACE FUNCTION Sal.Trg_RecieveInfo_Held()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, Main, pg_temp AS $$
DECLARE
    c_held constant text := 'یکی از چکها در خزانه استفاده شده است.';
    v_link boolean := Main.Fun_RuleSwitchedOff('Sal.ReceiptTreasury');
    v_company integer;
    v_recno integer;
BEGIN
    IF v_link THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_TABLE_NAME = 'tbl_headrecieveinfo' THEN
        IF TG_OP <> 'DELETE' AND NEW.IndexStatus IS DISTINCT FROM (CASE WHEN TG_OP = 'UPDATE' THEN OLD.IndexStatus ELSE 1 END) THEN
            RAISE EXCEPTION '%', 'وضعیت دریافت را تنها صدور سند خزانه داری تغییر می دهد.'
                USING ERRCODE = 'check_violation', DETAIL = format('receipt %s', NEW.RecNo);
        END IF;
        IF TG_OP <> 'INSERT' THEN
            v_company := OLD.Company;
            v_recno := OLD.RecNo;
        END IF;
    ELSE
        -- A field of one table only is read where the trigger runs on it.
        IF TG_TABLE_NAME = 'tbl_recieveinfo' AND TG_OP <> 'DELETE' THEN
            IF to_jsonb(NEW) ->> 'refexchange' IS DISTINCT FROM
               (CASE WHEN TG_OP = 'UPDATE' THEN to_jsonb(OLD) ->> 'refexchange' END) THEN
                RAISE EXCEPTION '%', 'سند خزانه داری ردیف دریافت را تنها صدور سند خزانه داری ثبت می کند.'
                    USING ERRCODE = 'check_violation', DETAIL = format('receipt row %s', NEW.RecNo);
            END IF;
        END IF;
        IF TG_OP <> 'DELETE' AND Sal.Fun_ReceiptHeld(NEW.Company, NEW.RefRecNo) THEN
            RAISE EXCEPTION '%', c_held USING ERRCODE = 'check_violation', DETAIL = format('receipt %s', NEW.RefRecNo);
        END IF;
        IF TG_OP <> 'INSERT' THEN
            v_company := OLD.Company;
            v_recno := OLD.RefRecNo;
        END IF;
    END IF;
    IF v_recno IS NOT NULL AND Sal.Fun_ReceiptHeld(v_company, v_recno) THEN
        RAISE EXCEPTION '%', c_held USING ERRCODE = 'check_violation', DETAIL = format('receipt %s', v_recno);
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_RecieveInfo_Held() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_HeadRecieveInfo_Held BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_HeadRecieveInfo
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_RecieveInfo_Held();
CREATE OR REPLACE TRIGGER Trg_RecieveInfo_Held BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_RecieveInfo
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_RecieveInfo_Held();
CREATE OR REPLACE TRIGGER Trg_ReceiptAndRefined_Held BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_ReceiptAndRefined
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_RecieveInfo_Held();

COMMENT ON FUNCTION Sal.Trg_RecieveInfo_Held IS
    'Holds a receipt the treasury holds, its rows and settlements, for every writer but the treasury link (switch Sal.ReceiptTreasury). Trigger function of Trg_HeadRecieveInfo_Held, Trg_RecieveInfo_Held and Trg_ReceiptAndRefined_Held.';
COMMENT ON TRIGGER Trg_HeadRecieveInfo_Held ON Sal.Tbl_HeadRecieveInfo IS
    'A held receipt changes only through the treasury link; only it sets the status (Sal.Trg_RecieveInfo_Held).';
COMMENT ON TRIGGER Trg_RecieveInfo_Held ON Sal.Tbl_RecieveInfo IS
    'Rows of a held receipt change only through the treasury link; only it sets RefExchange (Sal.Trg_RecieveInfo_Held).';
COMMENT ON TRIGGER Trg_ReceiptAndRefined_Held ON Sal.Tbl_ReceiptAndRefined IS
    'Settlements of a held receipt change only through the treasury link (Sal.Trg_RecieveInfo_Held).';
