-- The step window's save, in one statement set of one transaction (right 3078): p_forms lists every step of
-- the process once, in the new order, which becomes its priority 1..n; p_conf, p_cancel and p_finish are the
-- forms whose steps offer confirm, void and close (an invoice step never keeps close:
-- Sal.Trg_Sal_ProcessStep). A process in use keeps its steps as they are. p_version: the version of the
-- process ('sal.process', its steps included) the window read; one changed since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS Sal.SP_SaveProcessSteps(integer, integer, integer[], integer[], integer[], integer[]);
CREATE OR REPLACE FUNCTION Sal.SP_SaveProcessSteps(p_company integer, p_process integer, p_forms integer[],
                                                   p_conf integer[], p_cancel integer[], p_finish integer[],
                                                   p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
BEGIN
    PERFORM Main.Fun_RequireRight(v_company, 3078);
    PERFORM 1 FROM Sal.Tbl_DefineProcess WHERE Company = v_company AND RecNo = p_process FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'فرآیند انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF coalesce(cardinality(p_forms), 0) <> (SELECT count(DISTINCT f) FROM unnest(p_forms) f WHERE f IS NOT NULL)
       OR (SELECT array_agg(f ORDER BY f) FROM unnest(p_forms) f)
          IS DISTINCT FROM (SELECT array_agg(RefForm ORDER BY RefForm) FROM Sal.Tbl_ProcessForm
                             WHERE Company = v_company AND RefProcess = p_process) THEN
        RAISE EXCEPTION 'مراحل فرآیند تغییر کرده است؛ پنجره را دوباره باز کنید.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('sal.process', v_company, ARRAY[p_process::text], p_version);
    UPDATE Sal.Tbl_ProcessForm s
       SET Priority = x.o::integer,
           Conf = CASE WHEN s.RefForm = ANY (coalesce(p_conf, '{}')) THEN 1 ELSE 0 END,
           Cancel = CASE WHEN s.RefForm = ANY (coalesce(p_cancel, '{}')) THEN 1 ELSE 0 END,
           Finish = CASE WHEN s.RefForm = ANY (coalesce(p_finish, '{}')) THEN 1 ELSE 0 END
      FROM unnest(p_forms) WITH ORDINALITY AS x(f, o)
     WHERE s.Company = v_company AND s.RefProcess = p_process AND s.RefForm = x.f;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveProcessSteps(integer, integer, integer[], integer[], integer[], integer[], bigint)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveProcessSteps(integer, integer, integer[], integer[], integer[], integer[], bigint)
    TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaveProcessSteps IS
    'Saves the order and the status operations of a process''s steps at once. Called by the step window (TForm_Sal_ProcessPriority).';
