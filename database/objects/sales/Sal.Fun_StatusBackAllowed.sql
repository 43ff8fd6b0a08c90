-- Whether a sale header's or row's status may go from p_old down to p_new: only through the step that owns
-- the move, which switches its rule off (Main.SP_SwitchRule) inside its own definer function after checking
-- its right: from confirmed (2) to temporary or note by the return from confirmation ('Sal.CancelConfirm'),
-- from void (3) back to temporary or confirmed by the return from void ('Sal.ResumeVoid'), from closed (4)
-- back to temporary or confirmed by the return from closing ('Sal.ReturnClose'). Moves up, and any move of a
-- status below 2, are free.
CREATE OR REPLACE FUNCTION Sal.Fun_StatusBackAllowed(p_old integer, p_new integer)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = Main, pg_temp AS $$
BEGIN
    IF coalesce(p_old, 0) < 2 OR coalesce(p_new, 0) >= coalesce(p_old, 0) THEN
        RETURN true;
    END IF;
    RETURN CASE p_old
        WHEN 2 THEN Main.Fun_RuleSwitchedOff('Sal.CancelConfirm')
        WHEN 3 THEN coalesce(p_new, 0) <= 2 AND Main.Fun_RuleSwitchedOff('Sal.ResumeVoid')
        WHEN 4 THEN coalesce(p_new, 0) <= 2 AND Main.Fun_RuleSwitchedOff('Sal.ReturnClose')
        ELSE false END;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_StatusBackAllowed(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_StatusBackAllowed IS
    'Whether a sale document or row status may go back from one status to another (only through its own step). Called by the sale header and row state triggers.';
