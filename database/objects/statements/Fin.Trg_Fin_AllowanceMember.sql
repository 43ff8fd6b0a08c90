-- The active holdings of a subsidiary add up to at most 100 per cent, for every writer: the subsidiary's
-- row is locked first, so two sessions adding to one subsidiary at once are taken one after the other and
-- the second sees the first's holding. A holding made active again, or given a larger share, is refused
-- when the others have taken the room.
CREATE OR REPLACE FUNCTION Fin.Trg_Fin_AllowanceMember() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_taken numeric;
BEGIN
    IF NEW.Inactive = 1 THEN
        RETURN NEW;
    END IF;
    PERFORM 1 FROM Fin.Tbl_MainCompanies WHERE RecNo = NEW.RefMainCompany FOR UPDATE;
    SELECT coalesce(sum(a.AllowancePercent), 0) INTO v_taken
      FROM Fin.Tbl_AllowanceMember a
     WHERE a.RefMainCompany = NEW.RefMainCompany AND a.Inactive = 0 AND a.RecNo <> NEW.RecNo;
    IF v_taken + NEW.AllowancePercent > 100 THEN
        RAISE EXCEPTION 'درصد وارد شده صحیح نمی باشد' USING ERRCODE = 'check_violation',
            DETAIL = format('در صد سهام مانده : %s', round(100 - v_taken, 8));
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Fin.Trg_Fin_AllowanceMember() FROM PUBLIC;
COMMENT ON FUNCTION Fin.Trg_Fin_AllowanceMember IS
    'Refuses an active holding that takes a subsidiary''s active holdings above 100 per cent. Trigger of Fin.Tbl_AllowanceMember.';

DROP TRIGGER IF EXISTS Trg_Fin_AllowanceMember ON Fin.Tbl_AllowanceMember;
CREATE TRIGGER Trg_Fin_AllowanceMember BEFORE INSERT OR UPDATE ON Fin.Tbl_AllowanceMember
    FOR EACH ROW EXECUTE FUNCTION Fin.Trg_Fin_AllowanceMember();
COMMENT ON TRIGGER Trg_Fin_AllowanceMember ON Fin.Tbl_AllowanceMember IS
    'The active holdings of a subsidiary stay at most 100 per cent.';

-- The room left for a holding (all of the subsidiary's active ones but the one edited), to 8 decimals.
CREATE OR REPLACE FUNCTION Fin.Fun_AllowanceRemaining(p_company integer, p_edited integer)
RETURNS numeric LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT round(100 - coalesce(sum(a.AllowancePercent), 0), 8) FROM Fin.Tbl_AllowanceMember a
     WHERE a.RefMainCompany = p_company AND a.Inactive = 0 AND a.RecNo <> coalesce(p_edited, 0)
$$;
GRANT EXECUTE ON FUNCTION Fin.Fun_AllowanceRemaining(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Fin.Fun_AllowanceRemaining IS
    'The percentage of a subsidiary that active holdings other than the edited one leave. Called by the share purchase dialog.';
