-- Refuses the statement it stands in with the text given: the sale factor evaluation stops on a value it
-- cannot compute (a document amount spread over rows whose quantities or amounts sum to nothing) from
-- inside its one query. Volatile, so that it runs only on the branch that needs it.
CREATE OR REPLACE FUNCTION Sal.Fun_FactorRefusal(p_message text, p_state text DEFAULT 'division_by_zero')
RETURNS numeric LANGUAGE plpgsql VOLATILE AS $$
BEGIN
    RAISE EXCEPTION '%', p_message USING ERRCODE = p_state;
END $$;

COMMENT ON FUNCTION Sal.Fun_FactorRefusal IS
    'Raises the sale factor evaluation''s refusal with its text and state. Called by Sal.SP_BelongTODetailDocument.';
