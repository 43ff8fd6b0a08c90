-- A salary item's column name and formula operand follow from its code. An item in use (amounts, settings,
-- formulas: dbo.Fun_Fee_BehoofUses) keeps its code, group, kind, input type, table and Persian title and is
-- not deleted, for every writer; a deleted item takes its remaining empty amounts with it. No two items of a
-- company share a Persian title, nor a non-empty English one: checked under a lock on the company's titles,
-- so of two sessions saving one title at once the later sees the earlier's row (the unique indexes back it).
-- A monthly item that time-card templates map leaves them with its deletion or change of kind, only when
-- the writer confirmed it (dbo.SP_Fee_ReleaseTimeCardItem); otherwise the change is refused.
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_BehoofMaster_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_message text;
BEGIN
    IF TG_OP = 'INSERT' OR TG_OP = 'UPDATE' THEN
        NEW.LatinBehoof := 'P' || NEW.BehoofCode;
        NEW.Param := '@' || NEW.LatinBehoof;
        NEW.FarsiBehoof := btrim(NEW.FarsiBehoof);
        NEW.EnglishBehoof := btrim(NEW.EnglishBehoof);
        -- Another company's row is refused by its row security; its titles are not told.
        IF (TG_OP = 'INSERT' OR (OLD.Company, OLD.FarsiBehoof, OLD.EnglishBehoof)
                               IS DISTINCT FROM (NEW.Company, NEW.FarsiBehoof, NEW.EnglishBehoof))
           AND (Main.Fun_IsInstallationRole() OR NEW.Company = Main.Fun_SessionCompany()) THEN
            PERFORM pg_advisory_xact_lock(hashtext('Tbl_Fee_BehoofMaster.Titles'), NEW.Company);
            IF EXISTS (SELECT 1 FROM Tbl_Fee_BehoofMaster o
                        WHERE o.Company = NEW.Company AND btrim(o.FarsiBehoof) = NEW.FarsiBehoof
                          AND NOT (TG_OP = 'UPDATE' AND (o.Company, o.BehoofCode) = (OLD.Company, OLD.BehoofCode))) THEN
                RAISE EXCEPTION 'عنوان فارسی تکراري مي باشد' USING ERRCODE = 'unique_violation';
            END IF;
            IF NEW.EnglishBehoof <> ''
               AND EXISTS (SELECT 1 FROM Tbl_Fee_BehoofMaster o
                            WHERE o.Company = NEW.Company AND btrim(o.EnglishBehoof) = NEW.EnglishBehoof
                              AND NOT (TG_OP = 'UPDATE' AND (o.Company, o.BehoofCode) = (OLD.Company, OLD.BehoofCode))) THEN
                RAISE EXCEPTION 'عنوان لاتین تکراري مي باشد' USING ERRCODE = 'unique_violation';
            END IF;
        END IF;
    END IF;
    IF TG_OP = 'INSERT' THEN
        RETURN NEW;
    END IF;
    IF TG_OP = 'UPDATE'
       AND (OLD.Company, OLD.BehoofCode, OLD.AgentTypeIndex, OLD.BehoofTypeIndex, OLD.INTypeIndex, OLD.FarsiBehoof,
            OLD.LinkedCodingTable)
           IS NOT DISTINCT FROM
           (NEW.Company, NEW.BehoofCode, NEW.AgentTypeIndex, NEW.BehoofTypeIndex, NEW.INTypeIndex, NEW.FarsiBehoof,
            NEW.LinkedCodingTable) THEN
        RETURN NEW;
    END IF;
    SELECT u.Message INTO v_message FROM dbo.Fun_Fee_BehoofUses(OLD.Company, OLD.BehoofCode) u LIMIT 1;
    IF v_message IS NOT NULL THEN
        RAISE EXCEPTION '%', v_message USING ERRCODE = 'restrict_violation';
    END IF;
    -- A monthly item that is deleted or becomes another kind leaves the time-card templates that map it,
    -- once the writer has said so (the item window's question): the setting names the item, in this
    -- transaction only. It grants nothing: the change itself still needs its right.
    IF OLD.BehoofTypeIndex = 2 AND (TG_OP = 'DELETE' OR NEW.BehoofTypeIndex IS DISTINCT FROM 2) THEN
        PERFORM 1 FROM Tbl_Fee_SetupTimeCard s
         WHERE s.Company = OLD.Company AND s.FieldName = 'P' || OLD.BehoofCode FOR UPDATE;
        IF FOUND THEN
            IF NOT Main.Fun_RuleSwitchedOff(format('Fee.ReleaseTimeCard.%s.%s', OLD.Company, OLD.BehoofCode)) THEN
                RAISE EXCEPTION 'با حذف عامل کارکرد ماهانه این عامل از قالب تنظیمات کارت ساعت زنی حذف می شود'
                    USING ERRCODE = 'restrict_violation';
            END IF;
            -- Under the item's own right: the templates' right (642) is not asked for this.
            PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_setuptimecard', true);
            DELETE FROM Tbl_Fee_SetupTimeCard s WHERE s.Company = OLD.Company AND s.FieldName = 'P' || OLD.BehoofCode;
            PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_setuptimecard', false);
        END IF;
    END IF;
    IF TG_OP = 'DELETE' THEN
        DELETE FROM Tbl_Fee_MonthFeeItems WHERE Company = OLD.Company AND ItemName = ANY (dbo.Fun_Fee_BehoofColumns(OLD.BehoofCode));
        DELETE FROM Tbl_Fee_MonthInfoItems WHERE Company = OLD.Company AND ItemName = ANY (dbo.Fun_Fee_BehoofColumns(OLD.BehoofCode));
        DELETE FROM Tbl_Fee_FiatItems WHERE Company = OLD.Company AND ItemName = ANY (dbo.Fun_Fee_BehoofColumns(OLD.BehoofCode));
        DELETE FROM Tbl_Fee_TempFiatItems WHERE Company = OLD.Company AND ItemName = ANY (dbo.Fun_Fee_BehoofColumns(OLD.BehoofCode));
        RETURN OLD;
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Fee_BehoofMaster_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Fee_BehoofMaster_Rules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Fee_BehoofMaster
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_BehoofMaster_Rules();

COMMENT ON FUNCTION dbo.Trg_Fee_BehoofMaster_Rules IS
    'Derives a salary item''s column name and operand, refuses a title another item of the company has, and keeps an item in use from deletion and change. Trigger function of Trg_Fee_BehoofMaster_Rules.';
COMMENT ON TRIGGER Trg_Fee_BehoofMaster_Rules ON Tbl_Fee_BehoofMaster IS
    'A salary item in use keeps its code and kind (dbo.Trg_Fee_BehoofMaster_Rules).';
