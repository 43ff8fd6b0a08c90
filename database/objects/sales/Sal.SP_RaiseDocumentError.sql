-- Refuses a sale document's save, delete or copy with the message the window shows as it stands, SQLSTATE
-- TS001 and, as DETAIL, what goes with it as JSON: the row at fault ("line", its position among the lines,
-- from 1; 0 for the header), the column at fault ("field") and, for a check the user may pass by answering
-- Yes, the question's name ("question"). Such a check is asked only when p_accept lacks its name: the
-- window asks the message as a question and sends the save again with the name in the header's Accept.
CREATE OR REPLACE FUNCTION Sal.SP_RaiseDocumentError(p_message text, p_line integer DEFAULT 0,
                                                     p_field text DEFAULT NULL, p_question text DEFAULT NULL,
                                                     p_accept text[] DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF p_question IS NOT NULL AND p_question = ANY (coalesce(p_accept, '{}')) THEN
        RETURN;
    END IF;
    RAISE EXCEPTION USING ERRCODE = 'TS001', MESSAGE = p_message,
        DETAIL = jsonb_build_object('line', coalesce(p_line, 0), 'field', p_field, 'question', p_question)::text;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_RaiseDocumentError(text, integer, text, text, text[]) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_RaiseDocumentError IS
    'Refuses a sale document step with its message, the row and column at fault, or asks a question the user may pass. Called by the sale document functions.';
