-- A record's version row is rewritten at every change of the record: with room left on its page the new
-- version stays there (a heap-only update, no new entry in the key's index), which takes about a third off
-- moving the versions of a pricing batch's documents.
ALTER TABLE Main.Tbl_RecordVersion SET (fillfactor = 70);
