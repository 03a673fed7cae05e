/* The demonstration exercise 2023 of Serra Azul: what only this exercise
   holds (db/demo/comum.sql.in holds what both do). */
